#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/drives.h"
#include "machine/internal_commands.h"

namespace wv {

// Internal commands.
void changeDirectoryCommand(CommandContext& context);  // CD, CHDIR
void makeDirectoryCommand(CommandContext& context);    // MD, MKDIR
void removeDirectoryCommand(CommandContext& context);  // RD, RMDIR
void deleteCommand(CommandContext& context);           // DEL, ERASE
void typeCommand(CommandContext& context);
void directoryCommand(CommandContext& context);  // DIR
void clearScreenCommand(CommandContext& context);
void versionCommand(CommandContext& context);
void setCommand(CommandContext& context);
void pathCommand(CommandContext& context);
void promptCommand(CommandContext& context);
void pauseCommand(CommandContext& context);
void dateCommand(CommandContext& context);
void timeCommand(CommandContext& context);

// Utilities.
void attribUtility(CommandContext& context);
void smartdrvUtility(CommandContext& context);
void modeUtility(CommandContext& context);
void keybUtility(CommandContext& context);
void defragUtility(CommandContext& context);
void debugUtility(CommandContext& context);
void memUtility(CommandContext& context);
void chkdskUtility(CommandContext& context);

// Shared by the commands: the drive letter a DOS path names, or the current drive.
char driveOf(const Drives& drives, std::string_view dosPath);
// A file pattern made complete: a directory stands for all its files ("C:\TKV65" and "C:"
// become "C:\TKV65\*.*" and "C:*.*"), so does a path ending in a backslash.
std::string filePattern(const Drives& drives, std::string_view dosPath);
// Waits for a J or N typed at the console and Enter (Backspace takes the letter back); from
// redirected input the first letter of the next line. True for J.
bool askYesNo(CommandContext& context);

}  // namespace wv
