#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A table read from CSV (RFC 4180: "," between fields, CRLF or LF between records, fields in
// double quotes may hold commas, line breaks and "" for a quote). The first record is the
// header. A leading UTF-8 byte-order mark is dropped; a final line break adds no record.
class CsvTable {
public:
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // Index of a header name, or nullopt.
    std::optional<size_t> Column(std::string_view name) const;
    // The cell, or "" where the row is shorter or the column is unknown.
    const std::string& Cell(size_t row, size_t column) const;
    const std::string& Cell(size_t row, std::string_view column) const;
};

class Csv {
public:
    // Malformed text (a quote left open, text after a closing quote) throws FormatException
    // naming the line.
    static CsvTable Parse(std::string_view text);
    // All records, header included.
    static std::vector<std::vector<std::string>> ParseRecords(std::string_view text);
    static CsvTable ReadFile(const std::filesystem::path& file);
};

} // namespace Platform
