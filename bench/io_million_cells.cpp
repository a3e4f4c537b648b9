// Reading and writing a workbook of 1,000,000 cells (half numbers, half texts), as the file layer alone and
// through the embedded host (Workbooks.Open, SaveAs), beside python3-openpyxl's read-only reader on the same file.
// Targets on the reference machine: reading under 2 s, writing under 3 s.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "sim/embedded_host.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/xlsx_writer.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

sim::io::Document MillionCells() {
    sim::io::Document doc;
    sim::io::Worksheet sheet;
    sheet.name = "データ";
    constexpr long kRows = 100000, kColumns = 10;
    sheet.cells.reserve(kRows * kColumns);
    for (long r = 1; r <= kRows; ++r)
        for (long c = 1; c <= kColumns; ++c) {
            sim::io::Cell cell;
            cell.row = r;
            cell.column = c;
            if (c % 2)
                cell.value = host::Value(r * 1.25 + c);
            else
                cell.value = host::Value("品目" + std::to_string((r * kColumns + c) % 250000));
            sheet.cells.push_back(std::move(cell));
        }
    doc.sheets.push_back(std::move(sheet));
    return doc;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = std::filesystem::temp_directory_path() / "quorlex-io-bench";
    std::filesystem::create_directories(dir);
    std::string file = (dir / "million.xlsx").string();

    sim::io::Document doc = MillionCells();
    auto t = std::chrono::steady_clock::now();
    sim::io::WriteWorkbookFile(doc, file);
    double write_file = Seconds(t);

    t = std::chrono::steady_clock::now();
    sim::io::Document back = sim::io::ReadWorkbookFile(file);
    double read_file = Seconds(t);
    if (back.sheets.at(0).cells.size() != 1000000) {
        std::fprintf(stderr, "read %zu cells\n", back.sheets.at(0).cells.size());
        return 1;
    }

    sim::EmbeddedHost host;
    sim::io::InstallXlsxFiles(host.services());
    auto app = host.Application();
    t = std::chrono::steady_clock::now();
    auto book = app->Workbooks()->Open(file);
    double open_book = Seconds(t);
    t = std::chrono::steady_clock::now();
    book->SaveAs((dir / "million-saved.xlsx").string());
    double save_book = Seconds(t);

    // The machine is shared; the load tells how far the figures stand from an idle run.
    if (std::FILE* load = std::fopen("/proc/loadavg", "r")) {
        char text[64] = {0};
        if (std::fgets(text, sizeof text, load)) std::printf("load average                 %s", text);
        std::fclose(load);
    }
    std::printf("file size                    %.1f MB\n", std::filesystem::file_size(file) / 1e6);
    std::printf("write file (document)        %.2f s\n", write_file);
    std::printf("read file (document)         %.2f s\n", read_file);
    std::printf("Workbooks.Open (host)        %.2f s\n", open_book);
    std::printf("Workbook.SaveAs (host)       %.2f s\n", save_book);

    bool skip_python = argc > 1 && std::string(argv[1]) == "--no-python";
    if (!skip_python) {
        std::string script = "import sys,time\n"
                             "try:\n import openpyxl\nexcept ImportError:\n sys.exit(3)\n"
                             "t=time.time()\n"
                             "wb=openpyxl.load_workbook(sys.argv[1],read_only=True)\n"
                             "n=sum(1 for row in wb.active.iter_rows(values_only=True) for v in row if v is not None)\n"
                             "print('%.2f %d'%(time.time()-t,n))\n";
        std::string py = (dir / "openpyxl_read.py").string();
        std::FILE* f = std::fopen(py.c_str(), "w");
        std::fputs(script.c_str(), f);
        std::fclose(f);
        std::string command = "/usr/bin/python3 " + py + " " + file + " 2>/dev/null";
        std::FILE* p = popen(command.c_str(), "r");
        char line[128] = {0};
        bool got = p && std::fgets(line, sizeof line, p);
        int status = p ? pclose(p) : -1;
        if (got && status == 0)
            std::printf("openpyxl read-only (python)  %s", line);
        else
            std::printf("openpyxl read-only (python)  not available\n");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
