// Reader and writer of the progress file: one MS-NRBF message whose root is the
// Data record, at the persistent data directory + "/player.data". The file is
// replaced atomically, so a crash during a save keeps the previous progress.
#pragma once

#include "game/Data.h"

#include <string>

class SaveSystem {
public:
    // The code library the Data class is declared in, as the file names it.
    static constexpr const char* kLibraryName =
        "Tidelines, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Files of another version of the library are read too.
    static constexpr const char* kLibraryShortName = "Tidelines";
    static constexpr const char* kClassName = "Data";

    static constexpr const char* kDefaultFileName = "player.data";

    // The persistent data directory followed by "/player.data" (or by the
    // file name set below).
    static std::string playerPath();
    // The progress file's name inside the data directory. A run of another
    // set of levels keeps its own progress, so the built-in one is never
    // overwritten; an empty name restores the default.
    static void setFileName(std::string name);
    static const std::string& fileName();

    // Writes the whole record; false (logged with the path and reason) when it could not.
    static bool SavePlayer(const Data& data);
    // The same for another progress file of the data directory (a practice run's).
    static bool SavePlayer(const Data& data, const std::string& fileName);
    // Reads the file into data. No file: data becomes the defaults, which are saved
    // at once. A file that cannot be read as a Data record: an error line with the
    // path and the reason, data becomes the defaults and the file is not touched.
    static void LoadPlayer(Data& data);
    static void LoadPlayer(Data& data, const std::string& fileName);
};
