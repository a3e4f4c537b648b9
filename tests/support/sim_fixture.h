// A small embedded host for tests: make books with named sheets and fill cells in a line.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "sim/embedded_host.h"

namespace test {

// A new book (active) whose sheets carry the given names; no names keeps the host's default sheets.
host::Ref<host::Workbook> AddNamedBook(const host::Ref<host::Application>& app, std::vector<std::string> sheet_names);
// Writes a row-major block of values from first_cell on, each read as the host reads typed input ("=..." is a
// formula).
void FillBlock(const host::Ref<host::Worksheet>& sheet, const std::string& first_cell,
               std::vector<std::vector<host::Value>> rows);

struct SimFixture {
    sim::EmbeddedHost host;
    host::Ref<host::Application> app = host.Application();

    host::Ref<host::Workbook> AddBook(std::vector<std::string> sheet_names = {}) {
        return AddNamedBook(app, std::move(sheet_names));
    }
    static void Fill(const host::Ref<host::Worksheet>& sheet, const std::string& first_cell,
                     std::vector<std::vector<host::Value>> rows) {
        FillBlock(sheet, first_cell, std::move(rows));
    }
};

// gtest fixture form.
class SimTest : public ::testing::Test, public SimFixture {};

// The host error a call raises: its number and description; number 0 when it raised none.
struct RaisedError {
    long number = 0;
    std::string description;
};
RaisedError Raised(const std::function<void()>& call);

}  // namespace test

// Expects the statement to raise host::Error with the given number.
#define EXPECT_HOST_ERROR(statement, error_number)                                                                     \
    EXPECT_EQ(::test::Raised([&] { statement; }).number, (error_number)) << #statement
