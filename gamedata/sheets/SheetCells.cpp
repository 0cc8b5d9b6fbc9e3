/*
 * Reads typed values out of a single sheet row. A reader finds the cell by its exact column name,
 * checks that it holds something, trims the text where the type allows it and parses the result.
 * Text and the number readers Integer and Decimal share Required, so a missing or blank cell fails
 * there with the message the caller supplied. Failures raised through Fail or AtColumn are
 * SheetCellExceptions that carry the column, which lets the tab import name the cell. No state is
 * kept between calls.
 */
#include "gamedata/sheets/SheetCells.h"

#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/base/Numbers.h"

#include <array>
#include <cmath>

namespace Veltrane::App {

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// The result is a view into the caller's text, so it must not outlive the cell it came from.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

// The invariant readers accept a leading plus the way they accept a minus.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5"; a lone "+" is left as it is instead of turning into empty text.
    if (text.size() > 1 && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

const SheetCell& Required(const SheetRow& row, std::string_view columnName, std::string_view message) {
    const SheetCell* cell = SheetCells::Find(row, columnName);
    if (!SheetCells::IsUsable(cell)) {
        SheetCells::Fail(columnName, std::string(message));
    }
    // Fail never returns, so the pointer is non-null and the value non-blank by this line.
    return *cell;
}

} // namespace

bool SheetCells::IsSkipped(const SheetRow& row) { return IsBlank(row.Key); }

const SheetCell* SheetCells::Find(const SheetRow& row, std::string_view columnName) {
    // The first match wins when two columns share a header. The pointer refers into the row and is
    // valid only until its cells change.
    for (const auto& cell : row.Cells) {
        if (cell.ColumnName == columnName) {
            return &cell;
        }
    }
    return nullptr;
}

bool SheetCells::IsUsable(const SheetCell* cell) { return cell != nullptr && !IsBlank(cell->ColumnName) && !IsBlank(cell->Value); }

void SheetCells::Fail(std::string_view column, const std::string& message) {
    throw SheetCellException(std::string(column), message, std::make_exception_ptr(Platform::ArgumentException(message)));
}

int32_t SheetCells::Integer(const SheetRow& row, std::string_view columnName, std::string_view message) {
    const SheetCell& cell = Required(row, columnName, message);
    const auto value = Platform::ParseInteger<int32_t>(WithoutPlus(Trimmed(cell.Value)));
    if (!value) {
        Fail(columnName, std::string(message));
    }
    return *value;
}

float SheetCells::Decimal(const SheetRow& row, std::string_view columnName, std::string_view message) {
    const SheetCell& cell = Required(row, columnName, message);
    const std::string_view text = WithoutPlus(Trimmed(cell.Value));
    // A comma is a thousands separator or another culture's decimal point: neither is read.
    const auto value = text.find(',') == std::string_view::npos ? Platform::ParseFloat(text) : std::nullopt;
    // Infinity and NaN are refused along with unreadable text, so callers receive a finite number.
    if (!value || !std::isfinite(*value)) {
        Fail(columnName, std::string(message));
    }
    return *value;
}

std::string SheetCells::Text(const SheetRow& row, std::string_view columnName) {
    const SheetCell& cell = Required(row, columnName, "Can't parse text " + std::string(columnName) + " ");
    if (cell.Value.size() < 2) {
        Fail(columnName, "Can't parse text " + std::string(columnName) + " ");
    }
    // Five typed characters "Saw", quotation marks included, give substr(1, 3), which is Saw. Two
    // marks with nothing between them pass the length check and give an empty string.
    return cell.Value.substr(1, cell.Value.size() - 2);
}

bool SheetCells::Equals(const SheetRow& row, std::string_view columnName, std::string_view text) {
    const SheetCell* cell = Find(row, columnName);
    // Nothing is trimmed here, so a cell with a trailing blank does not match.
    return cell != nullptr && cell->Value == text;
}

std::vector<InGamePrice> SheetCells::Prices(const SheetRow& row) {
    static constexpr std::array<CurrenciesType, 4> Order{CurrenciesType::Coins, CurrenciesType::Diamonds, CurrenciesType::Scrolls,
                                                         CurrenciesType::Experience};
    std::vector<InGamePrice> prices;
    for (const CurrenciesType currency : Order) {
        // The column header is the currency's enum text, so renaming that text also renames the
        // expected column.
        const std::string column(*Platform::Enums::TextOf(currency));
        const SheetCell* cell = Find(row, column);
        // A blank cell means no price, but an absent column fails the row.
        if (cell == nullptr) {
            Fail(column, "Can't parse price " + column + " ");
        }
        // Reset for each currency, so an amount cannot carry over into the next one.
        int32_t amount = 0;
        AtColumn(column, [&] { return Core::ParsingExtension::TryParse(Trimmed(cell->Value), amount, {"-"}); });
        if (amount > 0) {
            prices.emplace_back(currency, amount);
        }
    }
    return prices;
}

} // namespace Veltrane::App
