// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_session.h"

UpdateSession& TheUpdateSession() {
    // Made on the first call; every caller shares this one session.
    static UpdateSession session;
    return session;
}
