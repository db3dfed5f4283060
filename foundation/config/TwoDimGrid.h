#pragma once
// One parsed configuration table: its cells kept both row by row and column by column, so whole
// rows and columns are handed out without gathering them. Absent cells are stored as empty text.
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TwoDimGrid {
public:
    TwoDimGrid() = default;
    // Rows in file order; shorter rows are padded with empty cells to the widest row.
    explicit TwoDimGrid(std::vector<std::vector<std::string>> rows);

    int Width() const { return static_cast<int>(columns_.size()); }
    int Height() const { return static_cast<int>(rows_.size()); }

    // An index outside the grid throws std::out_of_range.
    std::span<const std::string> GetRow(int index) const;
    std::span<const std::string> GetColumn(int index) const;
    const std::string& Cell(int row, int column) const;

    // The cell at the first row whose id cell equals rowId and the first column whose header
    // equals columnName, both ignoring letter case (row 0 and column 0 included); nothing when
    // either is missing.
    const std::string* Find(std::string_view rowId, std::string_view columnName) const;
    // The first row whose id cell equals id; -1 when none.
    int FindRow(std::string_view id, bool ignoreCase) const;
    // The first column of `row` whose cell equals name; -1 when none.
    int FindColumn(int row, std::string_view name, bool ignoreCase) const;

private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::vector<std::string>> columns_;
};
