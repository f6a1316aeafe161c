/*
 * Makes a uniquely named directory under the system's temporary path and deletes its whole tree on
 * destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <system_error>

namespace zw {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ziehwart-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
    // Takes the error, since a throw from a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace zw
