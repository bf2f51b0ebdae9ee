// The profile-library program layers' texts.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry profilesTexts[] = {
#include "ProfilesTexts.inc"
};
}

KS_REGISTER_TEXTS(profilesTexts)
