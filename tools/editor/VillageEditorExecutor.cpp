/*
 * Keeps one working village, shares it with the scene's editing components and moves it between
 * the form, the generator, mission files and a chat webhook. CreateNew replaces the village and
 * HandOver passes the new one on, so loading and generating both go through them before they place
 * members. The form is part of the state: SaveByName reads names and numbers back from the fields,
 * so these must be set before it runs. Stepping loads a mission that reads and generates one only
 * where no file is found. Sending runs as a routine over several frames, with sending_ and poster_
 * keeping a second press out.
 */
#include "tools/editor/VillageEditorExecutor.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "campaign/MissionFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Files.h"
#include "foundation/config/Configs.h"
#include "foundation/enums/EnumText.h"
#include "tools/editor/MissionFiles.h"
#include "tools/generator/PossibleVillageGenerator.h"
#include "tools/generator/VillageGenerator.h"
#include "village/VillageDigest.h"

namespace VillageEditor {

namespace {

// The whole text must be the number, so ptr has to reach the end: "12" gives 12 and "-3" gives -3,
// while "12a", " 12", "+5" and an empty text give none. A number too large for int comes back as
// an error code and gives none as well.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

class WebhookPoster : public IMissionPoster {
public:
    WebhookPoster() : client_(services::WebhookSettings::FromServiceSettings()) {}
    // An empty string means that posting may go ahead; Send tests for exactly that.
    std::string Refusal() const override {
        return services::WebhookClient::Refusal(client_.settings().url).value_or(std::string());
    }
    bool Busy() const override { return client_.Busy(); }
    // The returned bool tells only whether the post was started; how it ended is reported through
    // done.
    bool Post(std::string content, std::vector<services::WebhookAttachment> files,
              std::function<void(const services::WebhookResult&)> done) override {
        return client_.PostAsync(std::move(content), std::move(files), std::move(done));
    }

private:
    services::WebhookClient client_;
};

constexpr const char* GenerationTable = "CampaignGeneration";

}  // namespace

// Callers get the interface alone, so WebhookPoster can stay private to this file and be swapped
// through posterFactory.
std::unique_ptr<IMissionPoster> MakeWebhookPoster() { return std::make_unique<WebhookPoster>(); }

// The first village is made before any listener is attached, so the buttons and the selection
// handler start out with a village already handed over.
void VillageEditorExecutor::Start() {
    const auto villages = engine::Files::PersistentDataPath() / "Villages";
    // The error_code overloads report instead of throwing, so a folder that cannot be read or made
    // does not stop the editor from starting.
    std::error_code ec;
    const bool present = std::filesystem::is_directory(villages, ec);
    if (!present) {
        std::filesystem::create_directories(villages / "PVE", ec);
        std::filesystem::create_directories(villages / "PVP", ec);
    }
    engine::Debug::Log(present ? "[Editor] started, folders present" : "[Editor] started, folders created");
    CreateNew(false, "0");
    if (_touchReceiver) _touchReceiver->VillageController = _controller;
    if (_controller) {
        // One subscription serves every later village, since HandOver changes the controller's
        // village and not the controller. An empty member means that nothing is selected:
        // UpdateMenu then hides the menu and the camera may turn again.
        _controller->OnMemberSelected.Add(*this, [this](const VillageEditorController::Member& member) {
            if (_selectedMember) _selectedMember->UpdateMenu(member);
            // The camera turns only while nothing is selected, so a drag moves the selection.
            if (_touchReceiver) _touchReceiver->CanRotate = !member;
        });
    }
    // A scene may leave any of these buttons out; an unset one is skipped.
    const auto wire = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button) button->onClick.AddListener(*this, std::move(action));
    };
    wire(_load, [this] { LoadByName(); });
    wire(_save, [this] { SaveByName(); });
    wire(_create, [this] {
        const std::string missionId = Text(_nameFile);
        CreateNew(false, missionId);
        // CreateNew logs an exception instead of passing it on, so the village has to be tested
        // before it is counted.
        if (_village) engine::Debug::Log("[Editor] created {0}: {1} members", missionId, _village->VillageMembers().size());
    });
    wire(_generate, [this] { Generate(Text(_nameFile)); });
    wire(_incrementMissionId, [this] { Increment(); });
    wire(_decrementMissionId, [this] { Decrement(); });
    wire(_sendButton, [this] { Send(); });
    wire(_generateRange, [this] { GenerateRange(); });
}

void VillageEditorExecutor::SetText(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (field) field->SetText(text);
}

std::string VillageEditorExecutor::Text(const engine::Ref<engine::InputField>& field) const {
    return field ? field->text() : std::string();
}

int VillageEditorExecutor::Number(const engine::Ref<engine::InputField>& field, const char* fieldName) const {
    const std::string text = Text(field);
    if (auto n = WholeNumber(text)) return *n;
    engine::Debug::LogWarning("[Editor] {0} \"{1}\" is not a whole number: saved as 0", fieldName, text);
    return 0;
}

std::string VillageEditorExecutor::Digest() const {
    // With no working village the digest is that of an empty member list, so logging never needs a
    // village.
    return VillageDigest::Hex(VillageDigest::Of(_village ? _village->VillageMembers() : Village::MemberList{}));
}

// Replaces the working village with an empty one and resets the form. The ID goes into the name,
// file name and index fields alike, so callers that want other values there, such as LoadByName,
// must set them after this call. An exception ends the work where it was raised and is only
// logged.
void VillageEditorExecutor::CreateNew(bool initialBuildings, const std::string& missionId) {
    try {
        if (_village) {
            // Released, not only hidden: its members' models go with it.
            _village->SetVisible(false);
            _village.reset();
        }
        _village = std::make_shared<Village>("", initialBuildings);
        {
            // Members are removed after construction, so the village ends up empty whichever value
            // initialBuildings had. The scope closes before the village is shown and handed over.
            Village::SaveScope once(*_village);
            _village->RemoveAllMembers();
        }
        _village->SetVisible(true);
        // The components get the village before OnVillageChanged fires, so a listener that looks
        // at them finds the new village there and not the released one.
        HandOver();
        OnVillageChanged.Invoke(_village);
        for (const auto* field : {&_logs, &_boards, &_treasures, &_coins, &_rating, &_requiredLevel, &_chapter}) SetText(*field, "0");
        SetText(_name, missionId);
        SetText(_nameFile, missionId);
        SetText(_index, missionId);
        SetText(_description, "Text");
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Gives the new village to each editing component that the scene has. A component added to the
// editor that keeps its own village pointer must be added here too, or it goes on working with the
// old village. Needs _village to be set.
void VillageEditorExecutor::HandOver() {
    if (_controller) {
        _controller->Village = _village;
        // Each village has its own removal event, so this is subscribed anew for every one. It
        // drops the selection when the selected member is removed, which covers the remove button
        // of the selection menu. The captured Ref is tested because the village may outlast the
        // controller.
        _village->OnMemberRemoved.Add(*_controller, [controller = engine::Ref<VillageEditorController>(_controller)](
                                                        const Village::Member& member) {
            if (controller) controller->RemoveIfSelected(member);
        });
        // The old selection belonged to the released village.
        _controller->ClearSelectedMember();
    }
    if (_units) _units->Village = _village;
    if (_storage) _storage->Village = _village;
    if (_props) _props->Village = _village;
    for (const auto& power : _armyPower)
        if (power) power->Village = _village;
    if (_selectedMember) _selectedMember->Village = _village;
}

// Three outcomes matter to callers: no file (found is false), a file that does not parse (found is
// true, data is empty) and a readable mission. StepMission relies on the difference between the
// first two to decide whether it may generate. A refused name counts as not found.
VillageEditorExecutor::Loaded VillageEditorExecutor::LoadVillage(const std::string& fileName) const {
    Loaded loaded;
    if (auto why = MissionFiles::NameRefusal(fileName)) {
        engine::Debug::LogError("[Editor] not loaded: {0}", *why);
        return loaded;
    }
    auto found = MissionFiles::Read(fileName, IsPve());
    if (!found) return loaded;
    loaded.found = true;
    loaded.stored = found->stored;
    try {
        loaded.data = MissionFile::Read(fileName + ".txt", found->bytes);
    } catch (const std::exception& e) {
        // The exception stops here and leaves data empty while found stays true, which marks the
        // file as present but unreadable.
        engine::Debug::LogException(e);
    }
    return loaded;
}

// Hands out the file as it is, without parsing, so Send can attach the exact bytes.
std::optional<std::string> VillageEditorExecutor::LoadVillageBytes(const std::string& fileName) const {
    auto found = MissionFiles::Read(fileName, IsPve());
    if (!found) return std::nullopt;
    return std::move(found->bytes);
}

// Saves the village together with what the form says at this moment. The file name and the mission
// name are separate fields and may differ. The name is checked first, before any field is read.
void VillageEditorExecutor::SaveByName() {
    const std::string fileName = Text(_nameFile);
    if (auto why = MissionFiles::NameRefusal(fileName)) {
        engine::Debug::LogError("[Editor] not saved: {0}", *why);
        return;
    }
    VillageData data(Text(_name));
    data.members = _village ? _village->VillageMembers() : Village::MemberList{};
    // A field that is not a whole number does not stop the save: "12a" in logs is stored as 0 and
    // a warning names the field.
    data.logs = Number(_logs, "logs");
    data.boards = Number(_boards, "boards");
    data.treasures = Number(_treasures, "treasures");
    data.coins = Number(_coins, "coins");
    data.rating = Number(_rating, "rating");
    data.index = Number(_index, "index");
    data.requiredLevel = Number(_requiredLevel, "requiredLevel");
    data.chapter = Number(_chapter, "chapter");
    data.description = Text(_description);
    // Nothing below runs after a failed write, so the "saved" line in the log stands for a file
    // that was written.
    if (!MissionFiles::Write(fileName, IsPve(), MissionFile::Write(data))) return;
    if (MissionFiles::ShippedExists(fileName, IsPve()))
        engine::Debug::LogWarning("[Editor] {0}.txt shadows the shipped mission of that name, in the editor only", fileName);
    engine::Debug::Log("[Editor] saved {0}{1}.txt: {2} members, digest {3}", MissionFiles::Folder(IsPve()), fileName,
                       data.members->size(), Digest());
}

// Reads and parses the file before touching anything, so a missing or unreadable mission leaves
// the working village and the form as they were.
void VillageEditorExecutor::LoadByName() {
    const std::string fileName = Text(_nameFile);
    Loaded loaded = LoadVillage(fileName);
    if (!loaded.data) return;
    const VillageData& data = *loaded.data;
    // Must come before the fields are filled, because it resets them: name and index first take
    // the file name, then the values from the file replace them.
    CreateNew(false, fileName);
    SetText(_nameFile, fileName);
    SetText(_logs, std::to_string(data.logs));
    SetText(_boards, std::to_string(data.boards));
    SetText(_treasures, std::to_string(data.treasures));
    SetText(_coins, std::to_string(data.coins));
    SetText(_rating, std::to_string(data.rating));
    SetText(_index, std::to_string(data.index));
    SetText(_requiredLevel, std::to_string(data.requiredLevel));
    SetText(_chapter, std::to_string(data.chapter));
    SetText(_name, data.name);
    SetText(_description, data.description);
    Village::MemberList members;
    // A mission without a member list loads as an empty village, and empty entries are left out,
    // so SetMembers receives only real members.
    for (const auto& m : data.members.value_or(Village::MemberList{}))
        if (m) members.push_back(m);
    {
        Village::SaveScope once(*_village);
        _village->SetMembers(members);
    }
    // Saving logs the digest too, so the two lines can be compared to see whether a mission came
    // back with the same members.
    engine::Debug::Log("[Editor] loaded {0} from {1}: {2} members, digest {3}", fileName, loaded.stored ? "stored" : "shipped",
                       _village->VillageMembers().size(), Digest());
}

// Reads the mission's row of settings, lets PossibleVillageGenerator list the candidates, has
// VillageGenerator place them on the lattice and adds the result to a fresh village. Nothing is
// written to a mission file; GenerateRange or the save button does that.
void VillageEditorExecutor::Generate(const std::string& missionId) {
    const Configs& configs = Configs::Instance();
    bool rowFound = false;
    // Column 0 holds the mission IDs. A missing row leads to a warning and not to a stop, so
    // stepping past the end of the table still gives a village to edit.
    if (configs.FindTable(GenerationTable))
        for (const auto& id : configs.GetConfigColumn(GenerationTable, 0)) rowFound = rowFound || id == missionId;
    if (!rowFound) engine::Debug::LogWarning("[Editor] {0} has no row {1}: generating from zeros", GenerationTable, missionId);
    const auto value = [&](const char* column) { return configs.GetConfigParameterInt(GenerationTable, missionId, column); };
    const int playerLvl = value("PLAYER_LVL"), thLvl = value("TH_LVL"), thDev = value("TH_LVL_DEVIATION"),
              buildingsDev = value("BUILDINGS_LVL_DEVIATION"), squadsCount = value("SQUADS_COUNT"),
              squadsCountDev = value("SQUADS_COUNT_DEVIATION"), squadsLevel = value("SQUADS_LEVEL"),
              squadsLevelDev = value("SQUADS_LEVEL_DEVIATION");

    CreateNew(false, missionId);
    SetText(_index, missionId);

    PossibleVillageGenerator possible;
    const auto buildings = possible.GetPossibleBuildings(playerLvl, thLvl, thDev, buildingsDev);
    const auto squads = possible.GetPossibleSquads(squadsCount, squadsCountDev, playerLvl, squadsLevel, squadsLevelDev);
    const auto walls = possible.GetPossibleWalls(playerLvl);
    const auto [placedBuildings, placedSquads, placedWalls] =
        VillageGenerator::Generate(Village::latticeSize, buildings, squads, walls);

    using engine::Debug;
    Debug::Log("======start======");
    Debug::Log("playerLvl {0} playerThLevel {1}", playerLvl, thLvl);
    Debug::Log("======Possible Buildings===========");
    for (const auto& c : buildings) Debug::Log(DescribeCandidate(c));
    Debug::Log("======Possible Squads===========");
    for (const auto& c : squads) Debug::Log(DescribeCandidate(c));
    Debug::Log("======Possible Walls===========");
    for (const auto& c : walls) Debug::Log(DescribeCandidate(c));

    // Turns a lattice cell into a world position, with cell (3, 3) at the origin: cell (5, 2)
    // lands at x = 2 * cellSize and z = -1 * cellSize. The y of the cell becomes z because the
    // ground is the x-z plane.
    const auto place = [](const engine::Vector2Int& cell) {
        return engine::Vector3(static_cast<float>((cell.x - 3) * Village::cellSize), 0.0f,
                               static_cast<float>((cell.y - 3) * Village::cellSize));
    };
    // Each member is added on its own, so one that the village rejects with an exception is logged
    // and the others are still placed.
    const auto guarded = [](auto&& add) {
        try {
            add();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    };
    {
        Village::SaveScope once(*_village);
        Debug::Log("======Generated Buildings======");
        for (const auto& b : placedBuildings) {
            Debug::Log("{0} lvl.{1} at {2}", EnumName(b.buildingType), b.level, b.position.ToString());
            guarded([&] { _village->AddBuildingAt(b.level, b.buildingType, place(b.position)); });
        }
        Debug::Log("======Generated Squads======");
        for (const auto& s : placedSquads) {
            Debug::Log("{0} lvl.{1} at {2}", EnumName(s.unitType), s.level, s.position.ToString());
            guarded([&] { _village->AddSquadAt(s.level, s.unitType, place(s.position)); });
        }
        Debug::Log("======Walls======");
        for (const auto& w : placedWalls) {
            Debug::Log("{0} {1} {2}", EnumName(w.buildingType), w.level, w.position.ToString());
            guarded([&] {
                // Walls use a finer grid of 2.5 units without the shift by 3 that place applies:
                // wall position (4, 2) becomes x = 10, z = 5. Passing a wall through place would
                // put it elsewhere.
                _village->AddBuildingAt(w.level, BuildingType::Wall,
                                        engine::Vector3(static_cast<float>(w.position.x) * 2.5f, 0.0f,
                                                        static_cast<float>(w.position.y) * 2.5f));
            });
        }
    }
    // The counts are those the generator placed, while the digest is taken from the village, so a
    // member that failed to be added still counts here.
    Debug::Log("[Editor] generated {0} seed {1}: buildings {2}, squads {3}, walls {4}, digest {5}", missionId,
               engine::Random::Seed(), placedBuildings.size(), placedSquads.size(), placedWalls.size(), Digest());
}

// Moves to the neighbouring mission number. A file name that is not a number ends the step, and so
// does going down from 0: from 1 the step reaches 0, and the next press changes nothing.
void VillageEditorExecutor::StepMission(int delta) {
    engine::Debug::Log(delta > 0 ? "Increment" : "Decrement");
    const auto current = WholeNumber(Text(_nameFile));
    if (!current) return;
    if (delta < 0 && *current <= 0) return;
    const std::string next = std::to_string(*current + delta);
    // The file name has to be in the form before LoadByName, which takes it from there. If the
    // file turns out unreadable the form still shows the new number, so the next press moves on
    // past it.
    SetText(_nameFile, next);
    SetText(_index, next);
    SetText(_name, next);
    // A trial read that decides between loading, refusing and generating; LoadByName then reads
    // the file again for itself.
    const Loaded loaded = LoadVillage(next);
    if (loaded.data) {
        LoadByName();
    } else if (loaded.found) {
        // Generating would write over a mission someone can still mend.
        engine::Debug::LogError("[Editor] {0}.txt does not read as a mission: nothing generated over it", next);
    } else {
        Generate(next);
    }
}

// Covers the lower number up to but not including the upper: 5 and 8 make missions 5, 6 and 7. A
// distance of exactly MaxRangePerPress is allowed, so 10 and 110 make a hundred missions, while 10
// and 111 are refused before anything is generated.
void VillageEditorExecutor::GenerateRange() {
    const auto lower = WholeNumber(Text(_lowerRange));
    const auto upper = WholeNumber(Text(_upperRange));
    if (!lower || !upper || *lower >= *upper || *upper - *lower > MaxRangePerPress) {
        engine::Debug::LogError("[Editor] a range needs two whole numbers, the lower below the upper, at most {0} apart",
                                MaxRangePerPress);
        return;
    }
    for (int id = *lower; id < *upper; ++id) {
        const std::string text = std::to_string(id);
        Generate(text);
        // SaveByName takes both names from the form, so they must hold this mission's number
        // before it is called.
        SetText(_name, text);
        SetText(_nameFile, text);
        SaveByName();
    }
    engine::Debug::Log("Generated and saved mission from with id {0} to {1}", *lower, *upper);
}

// Does every check that can fail early before the cameras are switched: a running post, the
// poster's refusal, the file name and the file itself. The attached text is the file as last
// saved, so changes made since then are not in it.
void VillageEditorExecutor::Send() {
    if (sending_ || (poster_ && poster_->Busy())) return;
    auto poster = posterFactory ? posterFactory() : nullptr;
    if (!poster) return;
    if (const std::string why = poster->Refusal(); !why.empty()) {
        // rfind with position 0 tests whether the text starts with these words. An unset address
        // is logged as a plain notice and not as a failure; the test depends on the wording that
        // Refusal returns.
        if (why.rfind("no webhook URL", 0) == 0) engine::Debug::Log("[Editor] no webhook URL (webhook.url): nothing posted");
        else engine::Debug::Log("[Editor] post failed: {0}", why);
        return;
    }
    const std::string fileName = Text(_nameFile);
    if (auto why = MissionFiles::NameRefusal(fileName)) {
        engine::Debug::Log("[Editor] post failed: {0}", *why);
        return;
    }
    auto bytes = LoadVillageBytes(fileName);
    if (!bytes) {
        engine::Debug::Log("[Editor] post failed: no stored or shipped {0}.txt", fileName);
        return;
    }
    // Replaced only here, after the Busy test at the top, so a poster is never dropped while its
    // own post is running. It stays in the member after the routine ends, where Posting can still
    // ask it.
    poster_ = std::move(poster);
    // Set before the routine starts, because the poster is not busy yet while the picture is being
    // taken and a second press would otherwise get through.
    sending_ = true;
    StartRoutine(SendToDiscord(fileName, std::move(*bytes)));
}

// Both strings are taken by value because the routine goes on after Send has returned; references
// to Send's locals would be dangling after the first wait.
engine::Routine VillageEditorExecutor::SendToDiscord(std::string fileName, std::string bytes) {
    // The rigs come back however the routine ends, also when the scene goes first.
    struct Rigs {
        engine::Ref<engine::GameObject> main, shot;
        ~Rigs() {
            if (main) main->SetActive(true);
            if (shot) shot->SetActive(false);
        }
    } rigs{_mainCameraContainer, _screenshotCameraContainer};
    if (rigs.main) rigs.main->SetActive(false);
    if (rigs.shot) rigs.shot->SetActive(true);
    // Gives the screenshot camera a frame to draw in before the pixels are read.
    co_await engine::EndOfFrame();

    engine::Texture2D picture(ScreenshotSize, ScreenshotSize, fileName);
    // Without a target, or when the read fails, drawn is false and the mission file is posted
    // alone.
    const bool drawn = _screenshotTarget && engine::Graphics::ReadPixels(*_screenshotTarget, picture);
    co_await engine::NextFrame();
    // The main camera comes back here and not only in the destructor, so the view is restored
    // before the picture is encoded and posted.
    if (rigs.main) rigs.main->SetActive(true);
    if (rigs.shot) rigs.shot->SetActive(false);

    std::vector<services::WebhookAttachment> files{{fileName + ".txt", "text/plain", std::move(bytes)}};
    std::string names = fileName + ".txt";
    if (drawn) {
        const auto png = engine::EncodeToPNG(picture);
        files.push_back({fileName + ".png", "image/png", std::string(png.begin(), png.end())});
        names += ", " + fileName + ".png";
    } else {
        engine::Debug::LogWarning("[Editor] nothing draws here: {0}.txt goes without a picture", fileName);
    }
    // The callback may run long after this routine has finished, so it holds its own copy of the
    // names and nothing that belongs to the routine.
    const bool started = poster_->Post("New Village", std::move(files), [names](const services::WebhookResult& result) {
        if (result.status == services::WebhookResult::Status::Posted)
            engine::Debug::Log("[Editor] posted {0}: HTTP {1}", names, result.httpStatus);
        else
            engine::Debug::Log("[Editor] post failed: {0}", result.error);
    });
    if (!started) engine::Debug::Log("[Editor] post failed: another post is still running");
    // Cleared only after Post has been called, so Posting passes from sending_ to the poster's
    // Busy without a gap.
    sending_ = false;
}

}  // namespace VillageEditor
