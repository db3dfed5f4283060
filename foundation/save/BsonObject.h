#pragma once
// A saved value of any savable type backed by one save file (its key plus ".bson" in the
// persistent data folder): loaded on first read, written only when its owner asks.
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "foundation/save/BsonUtility.h"
#include "foundation/values/IClearable.h"
#include "foundation/values/SmartValuesHandler.h"

namespace SmartValues {

template <class T>
class BsonObject : public IClearable {
public:
    static constexpr const char* Extension = ".bson";

    // With `clear`, the developer clear-data resets this value. The file is not read yet.
    BsonObject(std::string name, T defaultValue, bool clear = true)
        : _name(std::move(name)), _defaultValue(std::move(defaultValue)), registered_(clear) {
        if (registered_) SmartValuesHandler::Add(this);
    }
    // Holds its default in memory: never reads or writes its file and is not cleared with the
    // others. For readers that come before the real value exists.
    static std::unique_ptr<BsonObject> InMemory(std::string name, T defaultValue) {
        auto value = std::make_unique<BsonObject>(std::move(name), defaultValue, false);
        value->SetValue(std::move(defaultValue));
        value->ApplyFallback();
        value->inMemory_ = true;
        return value;
    }
    ~BsonObject() override {
        if (registered_) SmartValuesHandler::Remove(this);
    }
    BsonObject(const BsonObject&) = delete;
    BsonObject& operator=(const BsonObject&) = delete;

    // Records, collections and texts are changed in place through this and then saved.
    T& Value() {
        if (!_created) Load();
        return _value;
    }
    // Replaces the held value without saving; the file is not read afterwards.
    void SetValue(T value) {
        _value = std::move(value);
        _created = true;
    }

    const std::string& Name() const { return _name; }
    const T& DefaultValue() const { return _defaultValue; }
    bool Loaded() const { return _created; }

    // Throws Utility::BsonFailure when the write fails; OnSaved is then not raised. A value
    // never read is loaded first, so saving cannot replace a file with an unloaded zero value.
    void Save() {
        Value();
        if (inMemory_) return;
        Utility::BsonUtility::ToFiles(_name, _value, Extension);
        OnSaved.Invoke();
    }

    // Writes at once, like Save; a failure is only logged and OnSaved is then not raised.
    void SaveAsync() {
        Value();
        if (inMemory_) return;
        if (Utility::BsonUtility::ToFilesAsync(_name, _value, Extension)) OnSaved.Invoke();
    }

    // The default (a copy of it; for a pointer the default object itself), then Save.
    void Clear() override {
        _value = _defaultValue;
        ApplyFallback();
        _created = true;
        Save();
    }

    // Raised after every successful Save and SaveAsync.
    engine::Event<> OnSaved;

private:
    // Plain values (flags, numbers, enums, dates) keep their zero value after a failed read;
    // everything the game holds by reference falls back to the default.
    static constexpr bool IsPlain = Utility::IsBsonPlainValue<T>;

    void ApplyFallback() {
        if constexpr (Utility::detail::IsSharedPtr<T>::value) {
            using U = typename T::element_type;
            if (!_value) _value = _defaultValue;
            if constexpr (!std::is_abstract_v<U>) {
                if (!_value) _value = Utility::BsonAccess::MakeShared<U>();
            }
        }
    }

    void Load() {
        _created = true;
        const auto path = Utility::BsonUtility::SavePath(_name, Extension);
        bool none = true;
        try {
            Utility::BsonReadReport dropped;
            auto read = Utility::BsonUtility::FromFilesOrNone<T>(_name, Extension, &dropped);
            if (read) {
                _value = std::move(*read);
                none = false;
            }
            if (dropped.droppedCount > 0) KeepAside(path, dropped);
        } catch (const Utility::BsonFileNotFound& e) {
            engine::Debug::Log(e.what());
        } catch (const std::exception& e) {
            engine::Debug::Log(e.what());
            // Kept aside so that the next save cannot destroy what may still be recovered.
            if (auto moved = Utility::BsonUtility::MoveAside(path)) {
                engine::Debug::LogWarning("[BsonObject] The save file {0} could not be read and was moved to {1}",
                                          path.string(), moved->string());
            } else {
                engine::Debug::LogError("[BsonObject] The save file {0} could not be read nor moved aside; the next save replaces it",
                                        path.string());
            }
        }
        if constexpr (!IsPlain) {
            if (none) _value = _defaultValue;
            ApplyFallback();
        }
    }

    // Entries the read dropped are gone from the next save: the file as read is kept aside first.
    static void KeepAside(const std::filesystem::path& path, const Utility::BsonReadReport& dropped) {
        if (auto kept = Utility::BsonUtility::CopyAside(path)) {
            engine::Debug::LogWarning("[BsonObject] {0}: {1}; the file as read is kept at {2}", path.string(),
                                      dropped.Describe(), kept->string());
        } else {
            engine::Debug::LogWarning("[BsonObject] {0}: {1}; the file as read could not be kept aside", path.string(),
                                      dropped.Describe());
        }
    }

    std::string _name;
    T _defaultValue;
    T _value{};
    bool _created = false;
    bool registered_;
    bool inMemory_ = false;
};

}  // namespace SmartValues
