/*
 * Builds rows of total and used memory and prints them through a PagedOutput, which pauses between
 * pages when a switch was given. Conventional figures come from the machine, extended ones from
 * the host's sysinfo. The free column is computed as total minus used in unsigned arithmetic, so
 * used must not exceed total in a row.
 */
#include <fmt/format.h>
#include <sys/sysinfo.h>

#include "machine/builtin_commands.h"
#include "machine/command_line.h"
#include "machine/dos_messages.h"
#include "machine/machine.h"
#include "machine/paged_output.h"
#include "machine/report_format.h"

// MEM [/P]: the memory summary in the DOS layout; extended memory is the host's.
namespace wv {
namespace {

constexpr std::uintmax_t kKilobyte = 1024;
constexpr std::uintmax_t kReservedBytes = 384 * kKilobyte;  // the adapter area up to 1 MB

struct MemoryRow {
  std::string_view name;
  std::uintmax_t total, used;
};

// Rounds down, so 1536 bytes print as 1K. Sums are made in bytes first, so the printed rows may
// add up to slightly less than the total row.
std::string kilobytes(std::uintmax_t bytes) {
  return groupedNumber(bytes / kKilobyte) + "K";
}

// The widths must match those of the heading and the rule; a name longer than 21 characters would
// push its figures to the right.
std::string rowText(const MemoryRow& row) {
  return fmt::format("{:<21}{:>11}{:>11}{:>11}", row.name, kilobytes(row.total),
                     kilobytes(row.used), kilobytes(row.total - row.used));
}

}  // namespace

void memUtility(CommandContext& context) {
  const std::string switches = dosUpper(argumentText(context.arguments));
  if (!switches.empty() && switches != "/P" && switches != "/PAGE") {
    return context.say(fmt::format("{} - {}", kInvalidParameter, argumentText(context.arguments)));
  }
  struct sysinfo host {};
  ::sysinfo(&host);
  // sysinfo counts in units of mem_unit bytes. The cast widens the count before the product.
  const std::uintmax_t hostTotal = std::uintmax_t(host.totalram) * host.mem_unit;
  const std::uintmax_t hostFree = std::uintmax_t(host.freeram + host.bufferram) * host.mem_unit;
  // The first megabyte is not extended memory; the test keeps the unsigned difference from
  // wrapping on a smaller total.
  const std::uintmax_t extended = hostTotal > 1024 * kKilobyte ? hostTotal - 1024 * kKilobyte : 0;
  // Free host memory can exceed the extended share, as it is counted over the whole host; min then
  // makes the used part 0.
  const std::uintmax_t extendedUsed = extended - std::min(extended, hostFree);
  const std::uintmax_t conventionalUsed = kConventionalBytes - conventionalFreeBytes();

  const MemoryRow conventional{"Konventioneller", kConventionalBytes, conventionalUsed};
  const MemoryRow rows[] = {conventional,
                            {"Oberer", 0, 0},
                            {"Reserviert", kReservedBytes, kReservedBytes},
                            {"Erweiterter (XMS)", extended, extendedUsed}};
  MemoryRow sum{"Speicher gesamt", 0, 0};
  for (const MemoryRow& row : rows) {
    sum.total += row.total;
    sum.used += row.used;
  }
  const std::string rule = fmt::format("{:<21}{:>11}{:>11}{:>11}", "----------------", "---------",
                                       "---------", "---------");

  // Past the check above, a non-empty text can only be /P or /PAGE.
  PagedOutput out(context.streams.out, context.console, !switches.empty(),
                  context.machine.video().rows());
  out.line();
  out.line(
      fmt::format("{:<21}{:>11}{:>11}{:>11}", "Speicherart", "Gesamt  =", "Belegt  +", "Frei"));
  out.line(rule);
  for (const MemoryRow& row : rows) out.line(rowText(row));
  out.line(rule);
  out.line(rowText(sum));
  out.line();
  out.line(rowText({"Insgesamt unter 1 MB", conventional.total, conventional.used}));
  out.line();
  const std::uintmax_t largest = conventionalFreeBytes();
  // The escapes are CP437 bytes. A hex escape swallows hex digits that follow it, so the next
  // letter must not be one.
  out.line(fmt::format("Gr\x94\xE1tes ausf\x81hrbares Programm       {:>7}  ({} Bytes)",
                       kilobytes(largest), groupedNumber(largest)));
  out.line(fmt::format("Gr\x94\xE1ter freier oberer Speicherblock {:>7}  (0 Bytes)", kilobytes(0)));
  out.line("MS-DOS ist resident im oberen Speicherbereich (HMA).");
  out.line();
}

}  // namespace wv
