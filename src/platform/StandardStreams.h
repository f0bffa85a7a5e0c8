#pragma once

// The answers of --help, --version and the automation go to the standard
// streams. A Windows window program started from a console has none of its
// own: it takes its parent console's, unless it was given streams (a pipe, a
// file). Elsewhere the streams are always there and nothing happens.
namespace StandardStreams {

void attachParentConsole();

} // namespace StandardStreams
