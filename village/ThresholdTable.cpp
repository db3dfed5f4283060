/*
 * Turns two columns of a config table into threshold and value pairs and keeps them per table and
 * column pair. A call parses again only when the generation of the configs differs from the kept
 * one.
 */
#include "village/ThresholdTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "foundation/config/Configs.h"

namespace {

bool Blank(std::string_view cell) { return cell.find_first_not_of(" \t\r\n") == std::string_view::npos; }

struct Kept {
    std::uint64_t generation = 0;
    std::vector<ThresholdRow> rows;
};

}  // namespace

const std::vector<ThresholdRow>& ThresholdTable::Rows(std::string_view table, int thresholdColumn, int valueColumn) {
    static std::map<std::tuple<std::string, int, int>, Kept> kept;
    const Configs& configs = Configs::Instance();
    Kept& entry = kept[{std::string(table), thresholdColumn, valueColumn}];
    if (entry.generation == configs.Generation()) return entry.rows;

    const auto thresholds = configs.GetConfigColumn(table, thresholdColumn);
    const auto values = configs.GetConfigColumn(table, valueColumn);
    // Built aside: a lookup that throws leaves the entry with its old generation, so the next call
    // tries again.
    std::vector<ThresholdRow> rows;
    int skipped = 0;
    for (std::size_t i = 0; i < thresholds.size() && i < values.size(); ++i) {
        if (Blank(thresholds[i]) || Blank(values[i])) {
            ++skipped;
            continue;
        }
        rows.push_back({SafeParser::StringToInt(thresholds[i]), SafeParser::StringToFloat(values[i])});
    }
    if (skipped > 0)
        engine::Debug::LogError("[ThresholdTable] {0}: {1} rows without a threshold or a value were skipped", table, skipped);
    // Map entries don't move, so a returned reference stays valid, but a reload replaces the rows
    // behind it.
    entry = Kept{configs.Generation(), std::move(rows)};
    return entry.rows;
}
