#pragma once
// Whether this build carries the developer keys, the cheat panel and the developer tools (the
// ATOLL_DEVELOPER CMake option: on by default, off in release builds).
namespace Quenth {

#ifdef ATOLL_DEVELOPER
inline constexpr bool DeveloperBuild = true;
#else
inline constexpr bool DeveloperBuild = false;
#endif

}  // namespace Quenth
