// Time stamps of table and index files, stale-index removal, dBase file tests and the log choice.
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace data {

// The file's local last-write time as "YYYYMMDDhhmmss"; fourteen zeros when no file (a folder
// does not count) has that name. Stamps compare as plain strings.
std::string FILETIMESTAMP(std::string_view path);

// Erases the index file when it exists and is stamped older than its table (a missing table counts
// as oldest, so it never causes an erase). An index that cannot be erased stays. Always TRUE; the
// caller builds a missing index afterwards.
bool CHECKINDEXVALID(std::string_view tablePath, std::string_view indexPath);

// Sets the file's last-write time to the local moment `date` + `time` ("hh:mm:ss"), leaving the
// other times alone. FALSE when the file does not exist (nothing is created) or the time cannot
// be set.
bool TOUCHFILE(std::string_view path, xbase::Date date, std::string_view time);

// TRUE when the name ends in ".DBF" (any case) and the file opens as a dBase table; leaves no
// table open.
bool ISDBFVALID(std::string_view path);

// Lets the user choose a log file until CHECK_LOGFILE_STRUCT accepts one (each refusal explained
// by text 1933) or the dialog is cancelled; the accepted file becomes the current log
// (GCLOGPATH, GCLOGNAME). The table layer's default folder is the program folder afterwards.
// TRUE when a log was chosen.
bool CHECKLOGFILE();

}  // namespace data
