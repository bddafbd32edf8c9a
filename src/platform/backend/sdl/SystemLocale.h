#pragma once

#include "platform/backend/posix/UserLocale.h"
#include "platform/system/SystemLanguage.h"

namespace dots::platform {

// The language of the user's locale: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty, as the C library picks message catalogues.
// Needs nothing from SDL, so the headless path can use it too.
SystemLanguage DetectSystemLanguage();
SystemLanguage DetectSystemLanguage(const EnvironmentLookup& lookup);

}  // namespace dots::platform
