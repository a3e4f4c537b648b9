#include <string>

#include "entries.h"
#include "host/host.h"
#include "sim/embedded_host.h"

namespace fuzz {

namespace {

// One host for the whole run: a book shaped like the one the formula seeds were written for (fuzz/seeds): a sheet
// "Data" of numbers, texts, logicals, errors, dates and a price table, three month sheets for 3-D references, and
// a defined name. Each input writes one cell of Sheet1 and clears it again.
struct FormulaBook {
    sim::EmbeddedHost host;
    host::Ref<host::Application> app = host.Application();
    host::Ref<host::Worksheet> sheet;

    FormulaBook() {
        auto book = app->Workbooks()->Add();
        auto sheets = book->Sheets();
        sheet = sheets->Item(1);
        sheet->SetName("Sheet1");
        auto data = sheets->Add(nullptr, sheet);
        data->SetName("Data");
        const host::Value column_a[] = {1.0,
                                        -2.5,
                                        0.0,
                                        std::string("3"),
                                        std::string("abc"),
                                        std::string(""),
                                        true,
                                        false,
                                        host::Value(),
                                        host::ErrorValue::NA,
                                        std::string("1,234"),
                                        std::string("ABC"),
                                        1e15,
                                        0.1,
                                        std::string("日本語"),
                                        std::string("  two  words "),
                                        45356.0,
                                        std::string("2024/3/5"),
                                        host::ErrorValue::Div0,
                                        123456.789,
                                        std::string("１２３"),
                                        std::string("(5)"),
                                        std::string(" 3 "),
                                        std::string("50%"),
                                        std::string("TRUE")};
        long row = 1;
        for (const host::Value& v : column_a) data->Cells(row++, 1)->SetValue(v);
        const char* fruits[] = {"apple", "banana", "cherry", "date", "elder", "fig", "grape", "kiwi", "lemon", "mango"};
        for (long r = 1; r <= 10; ++r) {
            data->Cells(r, 3)->SetValue(std::string(fruits[r - 1]));
            data->Cells(r, 4)->SetValue(static_cast<double>(r * 10));
            data->Cells(r, 5)->SetValue(static_cast<double>(r));
        }
        auto previous = data;
        for (const char* month : {"Jan", "Feb", "Mar"}) {
            auto m = sheets->Add(nullptr, previous);
            m->SetName(month);
            for (long r = 1; r <= 3; ++r) m->Cells(r, 1)->SetValue(static_cast<double>(r));
            previous = m;
        }
        sheet->Activate();
        sheet->Range("B1")->SetFormula("=SUM(Data!D1:D10)");
        book->Names()->Add("Table", "=Data!$C$1:$E$10");
    }
};

FormulaBook& Book() {
    static FormulaBook book;
    return book;
}

void ReadBack(const host::Ref<host::Range>& cell) {
    (void)cell->Value();
    (void)cell->Text();
    (void)cell->Formula();
    (void)cell->FormulaR1C1();
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

template <typename F> void Try(F&& step) {
    try {
        step();
    } catch (const host::Error&) {
        // The host refused the input, as it may.
    }
}

}  // namespace

void FormulaInput(std::string_view bytes) {
    if (bytes.empty()) return;
    FormulaBook& b = Book();
    const int mode = static_cast<unsigned char>(bytes[0]) % 5;
    const std::string text(bytes.substr(1));
    auto cell = b.sheet->Range("D3");
    auto dependent = b.sheet->Range("E3");
    switch (mode) {
    case 0:
        Try([&] {
            cell->SetFormula(text);
            ReadBack(cell);
        });
        break;
    case 1:
        Try([&] {
            cell->SetFormulaR1C1(text);
            ReadBack(cell);
        });
        break;
    case 2:
        Try([&] { (void)b.app->Evaluate(text); });
        break;
    case 3:
        for (const char* a1 : {"TRUE", "FALSE"})
            Try([&] { (void)b.app->Evaluate("=INDIRECT(" + Quoted(text) + "," + a1 + ")"); });
        Try([&] {
            cell->SetValue(text);  // read as typed input: a number, a date, a formula...
            ReadBack(cell);
        });
        break;
    case 4:
        Try([&] {
            cell->SetNumberFormat(text);
            const host::Value values[] = {0.0,      -5.0, 1234567.891,         1e308, -1e-300,
                                          45356.75, 0.5,  std::string("text"), true,  host::ErrorValue::Div0};
            for (const host::Value& v : values) {
                cell->SetValue(v);
                (void)cell->Text();
            }
            (void)b.app->Evaluate("=TEXT(Data!A17," + Quoted(text) + ")");
        });
        Try([&] { cell->SetNumberFormat("General"); });
        break;
    }
    // A formula that reads the cell, so what the cell gives travels on.
    Try([&] {
        dependent->SetFormula("=D3&\"\"");
        (void)dependent->Value();
    });
    Try([&] {
        cell->ClearContents();
        (void)dependent->Value();
    });
}

}  // namespace fuzz
