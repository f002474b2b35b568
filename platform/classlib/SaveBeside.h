#pragma once
// A save writes a new file beside the old one and puts it in the old one's place only when the
// whole write succeeded, so that a failure never leaves a partial file.
#include "platform/classlib/CString.h"

// A free name beside `path` for the new file: the same folder, so that it can replace the old
// file in one step.
CString TemporarySaveName(const char* path);

// Removes the file, ignoring every error.
void RemoveQuietly(const char* path);
