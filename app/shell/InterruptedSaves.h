#pragma once
// A save killed halfway leaves its temporary file beside the file it was
// replacing (a document, a setting, an export). While a save runs, a record
// in the program's data folder names that very file; what a killed save
// left is removed at start and by every later save (see
// platform::removeInterruptedWrites), and a file that only bears a like
// name is never touched, whatever folder it is in.
#include <string>

// Where the saves keep their records (made owner-only); empty when there is
// no data folder. The program installs it as the write-record folder.
std::string saveRecordFolder();
