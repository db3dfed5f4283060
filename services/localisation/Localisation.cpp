/*
 * Serves translated texts from one table shared by the whole program. The first lookup loads it
 * from a CSV resource, unless LoadFromText has already filled it; each row gives a term and its
 * text, and further columns are ignored. A term without a text is shown as itself by
 * GetTranslation.
 */
#include "services/localisation/Localisation.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace services {
namespace {

bool g_loaded = false;

// RFC 4180 records: quoted fields may hold commas, newlines and doubled quotes.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    // fieldStarted tells a quote that opens a field from one inside it: 5"x keeps its quote as
    // text.
    bool quoted = false, fieldStarted = false;
    auto endField = [&] {
        rows.back().push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is emptied before the next field.
        field.clear();
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote stands for one quote: "a""b" gives a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one line end.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            rows.emplace_back();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Ends a last line that has no line feed. After "a," the row already holds one field, so an
    // empty second one is added.
    if (fieldStarted || !field.empty() || !rows.back().empty()) endField();
    // A blank line parses as one empty field; it is dropped here, as is the empty row opened after
    // a final line feed.
    std::erase_if(rows, [](const std::vector<std::string>& r) { return r.empty() || (r.size() == 1 && r[0].empty()); });
    return rows;
}

}  // namespace

std::unordered_map<std::string, std::string>& Localisation::Table() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}

void Localisation::EnsureLoaded() {
    if (!g_loaded) Reload();
}

bool Localisation::Reload() {
    // Set before the load, so a missing table is not looked for, and warned about, again on each
    // lookup.
    g_loaded = true;
    auto asset = engine::Resources::LoadText(kTablePath);
    if (!asset) {
        engine::Debug::LogWarning("No localisation table at '{0}'; terms show as they are", kTablePath);
        Table().clear();
        return false;
    }
    LoadFromText(asset->text);
    return true;
}

int Localisation::LoadFromText(std::string_view csv) {
    // Keeps the first lookup from replacing this text with the resource.
    g_loaded = true;
    auto& table = Table();
    table.clear();
    auto rows = ParseCsv(csv);
    // The first row is a header only when its first cell is exactly "Term"; otherwise it is data.
    if (!rows.empty() && rows.front().size() >= 1 && rows.front()[0] == "Term") rows.erase(rows.begin());
    for (const auto& row : rows) {
        if (row.empty() || row[0].empty()) continue;
        std::string text = row.size() > 1 ? row[1] : std::string();
        if (!table.emplace(row[0], std::move(text)).second)
            engine::Debug::LogWarning("Localisation term '{0}' appears twice; the first text is kept", row[0]);
    }
    return static_cast<int>(table.size());
}

void Localisation::Clear() {
    Table().clear();
    // The next lookup loads the resource again.
    g_loaded = false;
}

bool Localisation::TryGetTranslation(std::string_view term, std::string& out) {
    EnsureLoaded();
    auto it = Table().find(std::string(term));
    // An empty text counts as no translation, although HasTerm still answers true for that term.
    if (it == Table().end() || it->second.empty()) return false;
    out = it->second;
    return true;
}

std::string Localisation::GetTranslation(std::string_view term) {
    std::string out;
    return TryGetTranslation(term, out) ? out : std::string(term);
}

bool Localisation::HasTerm(std::string_view term) {
    EnsureLoaded();
    return Table().count(std::string(term)) > 0;
}

}  // namespace services
