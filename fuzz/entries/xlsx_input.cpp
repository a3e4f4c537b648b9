#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "entries.h"
#include "host/host.h"
#include "sim/embedded_host.h"
#include "sim/io/file_error.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/io/zip_archive.h"

#ifndef QUORLEX_FUZZ_PART_TEMPLATE
#error "QUORLEX_FUZZ_PART_TEMPLATE names the workbook whose parts the part harness replaces"
#endif

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Cells read per sheet: enough to reach what a small file holds, bounded for a sheet that claims the whole grid.
constexpr long kRowsRead = 200;
constexpr long kColumnsRead = 40;

// A folder of this process's own for the file the host opens and the one it saves, removed at exit.
class Scratch {
public:
    Scratch() : dir_(fs::temp_directory_path() / ("quorlex-fuzz-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

const fs::path& ScratchDir() {
    static const Scratch scratch;
    return scratch.dir();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename F> void Try(F&& step) {
    try {
        step();
    } catch (const host::Error&) {
        // The host refused, as it may for a damaged file.
    }
}

void ReadSheet(const host::Ref<host::Worksheet>& sheet) {
    auto used = sheet->UsedRange();
    if (!used) return;
    const long rows = std::min(used->RowsCount(), kRowsRead);
    const long columns = std::min(used->ColumnsCount(), kColumnsRead);
    for (long r = 1; r <= rows; ++r)
        for (long c = 1; c <= columns; ++c) {
            auto cell = used->Cells(r, c);
            (void)cell->Value();
            (void)cell->Text();
            (void)cell->Formula();
        }
}

// The root element's name without its namespace prefix ("worksheet" for "<x:worksheet ...>"); empty if none.
std::string RootElement(std::string_view xml) {
    size_t i = 0;
    while ((i = xml.find('<', i)) != std::string_view::npos) {
        if (i + 1 >= xml.size()) return {};
        char next = xml[i + 1];
        if (next == '?' || next == '!') {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < xml.size() && !std::isspace(static_cast<unsigned char>(xml[end])) && xml[end] != '>' &&
               xml[end] != '/')
            ++end;
        std::string_view name = xml.substr(i + 1, end - i - 1);
        size_t colon = name.find(':');
        if (colon != std::string_view::npos) name = name.substr(colon + 1);
        return std::string(name);
    }
    return {};
}

// The parts of the template workbook, in archive order, and which part each root element names (the first).
struct PartTemplate {
    std::vector<std::pair<std::string, std::string>> parts;
    std::map<std::string, size_t> by_root;
    std::optional<size_t> first_sheet;

    PartTemplate() {
        std::ifstream in(QUORLEX_FUZZ_PART_TEMPLATE, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        sim::io::ZipReader zip = sim::io::ZipReader::OpenBuffer(std::move(bytes));
        for (const std::string& name : zip.Names()) {
            parts.emplace_back(name, zip.Read(name));
            std::string root = RootElement(parts.back().second);
            if (!root.empty()) by_root.emplace(root, parts.size() - 1);
            if (root == "worksheet" && !first_sheet) first_sheet = parts.size() - 1;
        }
    }
};

}  // namespace

void XlsxPackageInput(std::string_view bytes) {
    const fs::path in = ScratchDir() / "input.xlsx";
    const fs::path out = ScratchDir() / "saved.xlsx";
    WriteFile(in, bytes);
    sim::EmbeddedHost host;
    sim::io::InstallXlsxFiles(host.services());
    auto app = host.Application();
    Try([&] {
        auto book = app->Workbooks()->Open(in.string());
        auto sheets = book->Worksheets();
        for (long i = 1; i <= sheets->Count(); ++i) ReadSheet(sheets->Item(i));
        fs::remove(out);
        book->SaveAs(out.string());
        book->Close(false);
    });
    // What was saved opens again.
    if (fs::exists(out)) {
        Try([&] {
            auto again = app->Workbooks()->Open(out.string());
            again->Close(false);
        });
    }
}

void XlsxPartInput(std::string_view bytes) {
    static const PartTemplate kTemplate;
    auto it = kTemplate.by_root.find(RootElement(bytes));
    std::optional<size_t> replaced =
        it != kTemplate.by_root.end() ? std::optional<size_t>(it->second) : kTemplate.first_sheet;
    sim::io::ZipWriter zip(1, 1);
    for (size_t i = 0; i < kTemplate.parts.size(); ++i)
        zip.Add(kTemplate.parts[i].first, replaced == i ? std::string(bytes) : kTemplate.parts[i].second);
    XlsxPackageInput(zip.WriteBuffer());
}

}  // namespace fuzz
