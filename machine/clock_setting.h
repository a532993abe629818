#pragma once

namespace wv {

class Machine;

// The DOS rules for the machine's clock: years 1980 to 2099, real calendar days, hours 0-23,
// minutes and seconds 0-59.
bool isValidDosDate(int year, int month, int day);
bool isValidDosTime(int hour, int minute, int second);

// Set the machine's time of day (keeping its date) or its date (keeping the time) by moving
// the clock's offset, and keep the offset in machine.toml. A value DOS refuses is run-time
// error 5 (illegal function call); a machine.toml that cannot take the offset is error 75
// with the file's problem in its message. Either way the clock stays as it was.
void setMachineTime(Machine& machine, int hour, int minute, int second);
void setMachineDate(Machine& machine, int year, int month, int day);

}  // namespace wv
