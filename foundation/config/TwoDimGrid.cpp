/*
 * Squares off the parsed rows and stores the cells a second time by column, so both members hold
 * the same values and have to change together. Access by index throws outside the grid, while the
 * searches report a miss as -1 or null. Find combines two linear searches: column 0 selects the
 * row, then row 0 selects the column.
 */
#include "foundation/config/TwoDimGrid.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/enums/EnumText.h"

namespace {

bool Same(std::string_view a, std::string_view b, bool ignoreCase) {
    return ignoreCase ? EqualsIgnoreCase(a, b) : a == b;
}

}  // namespace

TwoDimGrid::TwoDimGrid(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {
    std::size_t width = 0;
    for (const auto& row : rows_) width = std::max(width, row.size());
    // Padding has to precede the transpose below, which indexes every row up to the full width.
    // Rows of 3 and 1 cells both become 3 wide.
    for (auto& row : rows_) row.resize(width);
    columns_.assign(width, std::vector<std::string>(rows_.size()));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (std::size_t c = 0; c < width; ++c) columns_[c][r] = rows_[r][c];
    }
}

std::span<const std::string> TwoDimGrid::GetRow(int index) const {
    if (index < 0 || index >= Height()) throw std::out_of_range("TwoDimGrid: row index out of range");
    return rows_[static_cast<std::size_t>(index)];
}

std::span<const std::string> TwoDimGrid::GetColumn(int index) const {
    if (index < 0 || index >= Width()) throw std::out_of_range("TwoDimGrid: column index out of range");
    return columns_[static_cast<std::size_t>(index)];
}

const std::string& TwoDimGrid::Cell(int row, int column) const {
    if (row < 0 || row >= Height() || column < 0 || column >= Width()) {
        throw std::out_of_range("TwoDimGrid: cell out of range");
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int TwoDimGrid::FindRow(std::string_view id, bool ignoreCase) const {
    // A grid whose rows are all blank has a height but no columns, and front() on an empty vector
    // is undefined.
    if (columns_.empty()) return -1;
    const auto& ids = columns_.front();
    for (std::size_t r = 0; r < ids.size(); ++r) {
        if (Same(ids[r], id, ignoreCase)) return static_cast<int>(r);
    }
    return -1;
}

int TwoDimGrid::FindColumn(int row, std::string_view name, bool ignoreCase) const {
    if (row < 0 || row >= Height()) return -1;
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // Padded cells count as empty text, so a search for an empty name can match one.
        if (Same(cells[c], name, ignoreCase)) return static_cast<int>(c);
    }
    return -1;
}

const std::string* TwoDimGrid::Find(std::string_view rowId, std::string_view columnName) const {
    const int row = FindRow(rowId, true);
    if (row < 0) return nullptr;
    const int column = FindColumn(0, columnName, true);
    if (column < 0) return nullptr;
    // Points into the grid's own storage, so it is valid only while the grid lives and is not
    // reassigned.
    return &rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}
