/*
 * Parses comma-separated text into a header and rows, and looks up cells by position or by column
 * name. ReadFile passes a file's text to Parse, which has ParseRecords split it and then takes the
 * first record as the header. Malformed quoting raises FormatException, so no partial table comes
 * back. Rows keep the length they had in the text, and the Cell lookups absorb the difference.
 */
#include "platform/io/Csv.h"

#include "platform/base/Exceptions.h"
#include "platform/io/Files.h"

namespace Platform {

namespace {

// Lookups that miss return a reference to this object, which stays valid after the call as a local
// would not.
const std::string EmptyCell;

} // namespace

std::optional<size_t> CsvTable::Column(std::string_view name) const {
    // With duplicate names, the leftmost column wins.
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

const std::string& CsvTable::Cell(size_t row, size_t column) const {
    if (row >= rows.size() || column >= rows[row].size()) {
        return EmptyCell;
    }
    return rows[row][column];
}

const std::string& CsvTable::Cell(size_t row, std::string_view column) const {
    const auto index = Column(column);
    return index ? Cell(row, *index) : EmptyCell;
}

std::vector<std::vector<std::string>> Csv::ParseRecords(std::string_view text) {
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first header name
    // and make lookups of it fail.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<std::vector<std::string>> records;
    if (text.empty()) {
        return records;
    }
    std::vector<std::string> record;
    std::string field;
    size_t line = 1;
    size_t i = 0;
    const size_t n = text.size();
    auto endRecord = [&] {
        record.push_back(std::move(field));
        // A moved-from string has no guaranteed content, so it is cleared before the next field is
        // appended to it.
        field.clear();
        records.push_back(std::move(record));
        record.clear();
    };
    while (i < n) {
        // Start of a field.
        if (text[i] == '"') {
            const size_t openLine = line;
            ++i;
            for (;;) {
                if (i >= n) {
                    throw FormatException("CSV: the quoted field opened on line " + std::to_string(openLine) + " is never closed.");
                }
                const char c = text[i];
                if (c == '"') {
                    // A doubled quote stands for one quote character: "a""b" in quotes yields a"b.
                    // Commas and line breaks inside the quotes are plain content.
                    if (i + 1 < n && text[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == '\n') {
                    ++line;
                }
                field.push_back(c);
                ++i;
            }
            if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                throw FormatException("CSV: text after a closing quote on line " + std::to_string(line) + ".");
            }
        } else {
            // Quotes count only at the start of a field; here they are kept as ordinary
            // characters, as are spaces.
            while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                field.push_back(text[i]);
                ++i;
            }
        }
        // End of a field.
        if (i >= n) {
            endRecord();
            break;
        }
        if (text[i] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++i;
            if (i >= n) {
                endRecord(); // "a," ends with an empty field
            }
            continue;
        }
        // A line break: CRLF, LF or a lone CR.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
            ++i;
        }
        ++i;
        ++line;
        endRecord();
    }
    return records;
}

CsvTable Csv::Parse(std::string_view text) {
    auto records = ParseRecords(text);
    CsvTable table;
    if (records.empty()) {
        return table;
    }
    table.header = std::move(records.front());
    // Moves the strings instead of copying them; text with only a header gives an empty range and
    // so no rows.
    table.rows.assign(std::make_move_iterator(records.begin() + 1), std::make_move_iterator(records.end()));
    return table;
}

CsvTable Csv::ReadFile(const std::filesystem::path& file) { return Parse(Files::ReadText(file)); }

} // namespace Platform
