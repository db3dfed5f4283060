#pragma once
// An integer preference with a default: read lazily once, then served from memory; every set
// raises the events and then writes and flushes the store, so the value is durable at once.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/values/IClearable.h"

namespace SmartValues {

class SavedIntValue : public IClearable {
public:
    SavedIntValue(std::string name, int defaultValue);
    // Answers its default and keeps sets in memory: never reads or writes the store and is not
    // cleared with the others. For readers that come before the real value exists.
    struct InMemory {};
    SavedIntValue(InMemory, std::string name, int defaultValue);
    ~SavedIntValue() override;
    SavedIntValue(const SavedIntValue&) = delete;
    SavedIntValue& operator=(const SavedIntValue&) = delete;

    // The first read stores the default under the key when it is absent.
    int Value();
    // No equality check: setting the same value raises and writes again. A listener that
    // throws does not stop the write; its error goes on to the caller afterwards.
    void SetValue(int value);
    // Back to the default: written without a flush, then OnValueUpdate.
    void Clear() override;
    const std::string& Name() const { return _name; }

    engine::Event<int> OnValueUpdate;
    engine::Event<int, int> OnValueUpdateBeforeAfter;  // (before, after), raised first on a set

    // Lets values derived from this one unsubscribe only while it still exists.
    std::weak_ptr<void> Life() const { return life_; }

private:
    std::string _name;
    int _defaultValue;
    std::optional<int> _value;
    bool inMemory_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace SmartValues
