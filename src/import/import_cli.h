#pragma once
// The command line of ziehwart-import: ziehwart-import GAME FILE... [--into DIR] [--check]
// [--allow-shifted] [--until DATE] [--partial] [--unknown-gaps] [--unknown-values].

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/result.h"

namespace zw {

// Loads an archive from an https address (http only on this computer): its text, or why not.
using ArchiveFetcher = std::function<Result<std::string>(const std::string& url)>;

// Writes the report to out and the errors to err; the exit code is 0 only when everything
// asked for was written (or, with --check, when nothing is wrong). With errors nothing is
// written unless --partial asks for the faultless draws before the first gap or fault.
// The folder's lock is taken for writing: not while the program works in it. Archives may
// also be addresses, which `fetch` loads.
int importMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ArchiveFetcher& fetch);
int importMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int importMain(const std::vector<std::string>& args, std::ostream& out);  // err into out
int importMain(const std::vector<std::string>& args, std::ostream& out,
               const ArchiveFetcher& fetch);  // err into out

}  // namespace zw
