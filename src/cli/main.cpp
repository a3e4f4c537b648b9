// quorlex: runs the comparison add-in inside the embedded host on workbook files.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"quorlex: compare worksheets, ranges and workbooks"};
    app.require_subcommand(1);
    auto* demo = app.add_subcommand("demo", "Show a small demonstration of the embedded host");
    demo->callback([] { std::cout << "quorlex embedded host\n"; });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    return 0;
}
