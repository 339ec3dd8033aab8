#pragma once

namespace platform {

// Whether the session manager's save request being answered ends the session (a logout) or is
// a checkpoint, after which the session and the program go on. Qt does not tell: the request's
// shutdown flag is read where the session library hands the request to Qt. True when no
// request was seen.
bool sessionSaveIsShutdown();

} // namespace platform
