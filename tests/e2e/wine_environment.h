#pragma once
// The environment of Wine in an X session: the session's display, the given
// prefix, no debug output, and no download of Wine's .NET or HTML engines.
#include <string>
#include <vector>

#include "x_session.h"

namespace e2e {

inline std::vector<std::string> wineEnvironment(const XSession& x, const std::string& prefix) {
    std::vector<std::string> env = x.environment();
    env.insert(env.end(), {"WINEPREFIX=" + prefix, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="});
    return env;
}

}  // namespace e2e
