#pragma once
// Shows the translation of a term in the Text on the same object, when it is enabled and
// whenever the term changes.
#include <string>

#include "engine/scene/Component.h"

namespace services {

class LocalizedText : public engine::Component {
public:
    const std::string& term() const { return _term; }
    void SetTerm(std::string term);
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    std::string _term;  // editor-set
};

}  // namespace services
