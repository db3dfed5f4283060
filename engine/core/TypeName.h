#pragma once
// The readable name of a C++ type ("village::Farm"), for log lines and diagnostics.
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

}  // namespace engine
