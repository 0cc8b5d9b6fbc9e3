#pragma once

#include "core/util/EnumExtension.h"
#include "core/util/ParsingExtension.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/sheets/SheetRow.h"
#include "platform/base/Exceptions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// A row that failed to convert, with the column that made it fail ("key" for the row's key).
// The message is the failure's own; the failure itself is the cause.
class SheetCellException : public Platform::Exception {
public:
    SheetCellException(std::string column, const std::string& message, std::exception_ptr cause)
        : Platform::Exception(message, std::move(cause)), _column(std::move(column)) {}
    const std::string& Column() const noexcept { return _column; }

private:
    std::string _column;
};

// The cell readers every converter shares. Numbers read the same on every machine: a point for
// decimals, no thousands separators (the authoring machine's culture never counts).
struct SheetCells {
    static constexpr std::string_view KeyColumn = "key";

    // A blank key marks a heading, comment or empty row.
    static bool IsSkipped(const SheetRow& row);
    // The first cell of that exact column name, or null.
    static const SheetCell* Find(const SheetRow& row, std::string_view columnName);
    // Present with a non-blank name and value.
    static bool IsUsable(const SheetCell* cell);

    template <Platform::HasEnumInfo E>
    static E Key(const SheetRow& row) {
        return AtColumn(KeyColumn, [&] { return Core::EnumExtension::GetEnumFromString<E>(row.Key); });
    }

    // A whole number between optional blanks with an optional sign; missing, blank or anything
    // else fails with `message` (a value that does not read never becomes a silent 0).
    static int32_t Integer(const SheetRow& row, std::string_view columnName, std::string_view message);
    // A decimal with a point; missing, blank or unreadable fails with `message`.
    static float Decimal(const SheetRow& row, std::string_view columnName, std::string_view message);
    // The text between the cell's enclosing quotation marks.
    static std::string Text(const SheetRow& row, std::string_view columnName);
    // "value_<index>": the first number in the cell, its minus sign kept.
    template <class T>
    static T Value(const SheetRow& row, int index) {
        const std::string column = "value_" + std::to_string(index);
        return AtColumn(column, [&] {
            const SheetCell* cell = Find(row, column);
            if (!IsUsable(cell)) {
                throw Platform::ArgumentException("Can't parse value ");
            }
            return Core::ParsingExtension::ParseNumber<T>(cell->Value);
        });
    }
    // The four price columns, coins to experience; "-", blank and amounts up to 0 are no price.
    static std::vector<InGamePrice> Prices(const SheetRow& row);
    // True when the cell exists and equals `text` exactly.
    static bool Equals(const SheetRow& row, std::string_view columnName, std::string_view text);

    // Runs `read`; a failure comes out as SheetCellException naming the column.
    template <class F>
    static auto AtColumn(std::string_view column, F&& read) -> decltype(read()) {
        try {
            return read();
        } catch (const SheetCellException&) {
            throw;
        } catch (const std::exception& e) {
            throw SheetCellException(std::string(column), e.what(), std::current_exception());
        }
    }
    // Fails the row at `column` with an argument error.
    [[noreturn]] static void Fail(std::string_view column, const std::string& message);
};

} // namespace Veltrane::App
