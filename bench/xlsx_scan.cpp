// The floor of reading a workbook file in this design: every part unzipped with the archive reader and every XML
// part scanned by the streaming XML parser as it is unzipped, a piece at a time, with a handler that only counts
// cells. Opening a book can be no faster than this; bench/big_books/run.sh times it beside `Workbooks.Open`.
// Usage: xlsx_scan FILE   (prints the count of <c> elements and the seconds taken)
#include <chrono>
#include <cstdio>
#include <string>

#include "sim/io/xml_reader.h"
#include "sim/io/zip_archive.h"

namespace {

class CellCounter : public sim::io::XmlHandler {
public:
    long cells = 0;
    void StartElement(const char* name, const sim::io::XmlAttributes&) override {
        if (name[0] == 'c' && name[1] == '\0') ++cells;
    }
};

bool IsXml(const std::string& name) { return name.size() > 4 && (name.ends_with(".xml") || name.ends_with(".rels")); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xlsx_scan FILE\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    auto zip = sim::io::ZipReader::OpenFile(argv[1]);
    CellCounter counter;
    for (const auto& name : zip.Names()) {
        auto entry = zip.OpenEntry(name);
        if (!IsXml(name)) {
            std::string bytes(1u << 16, '\0');
            while (entry.Read(bytes.data(), bytes.size())) {
            }
            continue;
        }
        sim::io::XmlParser parser(name);
        parser.Parse([&](char* into, std::size_t capacity) { return entry.Read(into, capacity); }, counter);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("cells %ld, %.3f s\n", counter.cells, seconds);
    return 0;
}
