// posix::AtomicFile, in a folder of its own per test.
#include "posix/atomic_file.hpp"
#include "tests/support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The mode of the file the first fchmod(2) since the last reset() changed, as it was before.
std::optional<mode_t> mode_before_first_change;

extern "C" int __real_fchmod(int fd, mode_t mode);

extern "C" int __wrap_fchmod(int fd, mode_t mode)
{
    struct stat status {};
    if (!mode_before_first_change && ::fstat(fd, &status) == 0) {
        mode_before_first_change = status.st_mode & 07777;
    }
    return __real_fchmod(fd, mode);
}

namespace tintora {
namespace {

namespace fs = std::filesystem;

using test_support::read_file;
using test_support::write_file;
using AtomicFileTest = test_support::TemporaryFolderTest;

// Once made, the file works in its folder whatever the folder is called: renamed, it still
// names the file, gets the file on commit() and loses the temporary file otherwise.
TEST_F(AtomicFileTest, WorksInItsFolderWhateverItIsCalledLater)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "dropped");
        const fs::path before = m_folder / "pictures";
        const fs::path after = m_folder / "renamed";
        fs::create_directory(before);
        write_file(before / "t.svg", "the old diagram");
        std::string problem;
        std::unique_ptr<posix::AtomicFile> file =
            posix::AtomicFile::create((before / "t.svg").string(), problem);
        ASSERT_TRUE(file) << problem;
        fs::rename(before, after);
        EXPECT_TRUE(file->is_same_file((after / "t.svg").string()));
        if (committed) {
            EXPECT_TRUE(file->commit("the new diagram", problem)) << problem;
        }
        file.reset();
        EXPECT_EQ(names(after), std::vector<std::string>{"t.svg"});
        EXPECT_EQ(read_file(after / "t.svg"), committed ? "the new diagram" : "the old diagram");
        EXPECT_FALSE(fs::exists(before));
        fs::remove_all(after);
    }
}

// The temporary file is made for its owner alone and only then given its mode: the replaced
// file's, or the one a new file gets (0666 less the umask). Another user never sees it open to
// them while a diagram for its owner only is written into it.
TEST_F(AtomicFileTest, TheTemporaryFileIsTheOwnersAloneUntilItHasItsMode)
{
    struct Case {
        std::optional<mode_t> existing;  // the file replaced, or none
        mode_t umask;
        mode_t mode;  // what the file ends with
    };
    const Case cases[] = {
        {0600, 022, 0600},         {0640, 077, 0640},         {0664, 0, 0664},
        {std::nullopt, 022, 0644}, {std::nullopt, 027, 0640}, {std::nullopt, 0, 0666},
    };
    const mode_t umask_before = ::umask(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing.value_or(0));
        SCOPED_TRACE(c.umask);
        const fs::path path = m_folder / "diagram.svg";
        if (c.existing) {
            write_file(path, "the old diagram");
            ASSERT_EQ(::chmod(path.c_str(), *c.existing), 0);
        }
        ::umask(c.umask);
        mode_before_first_change.reset();
        std::string problem;
        std::unique_ptr<posix::AtomicFile> file = posix::AtomicFile::create(path.string(), problem);
        ASSERT_TRUE(file) << problem;
        if (mode_before_first_change) {
            EXPECT_EQ(*mode_before_first_change & 077, 0U)
                << "made open to others: " << std::oct << *mode_before_first_change;
        }
        ASSERT_TRUE(file->commit("the new diagram", problem)) << problem;
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode) << std::oct << (status.st_mode & 07777);
        EXPECT_EQ(names(m_folder), std::vector<std::string>{"diagram.svg"});
        fs::remove(path);
    }
    ::umask(umask_before);
}

// A page that may not be touched, and a page of a file beyond the file's end: reading the
// first is a segmentation fault, reading the second a bus error.
struct FaultingPages {
    FaultingPages()
    {
        const long page = ::sysconf(_SC_PAGESIZE);
        size = static_cast<std::size_t>(page);
        untouchable = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        FILE* const empty = std::tmpfile();
        beyond_end = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, ::fileno(empty), 0);
        std::fclose(empty);  // the mapping stays
    }
    ~FaultingPages()
    {
        ::munmap(untouchable, size);
        ::munmap(beyond_end, size);
    }
    FaultingPages(const FaultingPages&) = delete;
    FaultingPages& operator=(const FaultingPages&) = delete;

    std::size_t size = 0;
    void* untouchable = MAP_FAILED;
    void* beyond_end = MAP_FAILED;
};

void read_byte(const void* address)
{
    [[maybe_unused]] const char c = *static_cast<const volatile char*>(address);
}

// A fault of the program's own instruction ends the program as it would have, by that signal,
// and the temporary file is gone: the handler lets the instruction run again to the action the
// program had before (here the default one, or the sanitizer's, which reports the very address
// at fault).
TEST_F(AtomicFileTest, AFaultEndsTheProgramAndRemovesTheTemporaryFile)
{
    const fs::path path = m_folder / "diagram.svg";
    write_file(path, "the old diagram");
    const FaultingPages pages;
    ASSERT_NE(pages.untouchable, MAP_FAILED);
    ASSERT_NE(pages.beyond_end, MAP_FAILED);

    struct Case {
        int signal_number;
        void (*fault)(const FaultingPages&);
        const char* sanitizer_report;  // if AddressSanitizer takes the signal
    };
    // What AddressSanitizer reports where it takes the signal: the fault, at the instruction that
    // made it, and for a segmentation fault the address, which it would not have been told had
    // the signal been sent again rather than come again.
    char segv_report[160];
    std::snprintf(segv_report, sizeof segv_report,
                  "AddressSanitizer: SEGV on unknown address 0x0*%jx .*in .*read_byte",
                  static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(pages.untouchable)));
    const Case cases[] = {
        {SIGSEGV, [](const FaultingPages& p) { read_byte(p.untouchable); }, segv_report},
        {SIGBUS, [](const FaultingPages& p) { read_byte(p.beyond_end); },
         "AddressSanitizer: BUS on unknown address .*in .*read_byte"},
        {SIGILL, [](const FaultingPages&) { __builtin_trap(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal_number);
        const auto faulting = [&] {
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            std::string problem;
            const std::unique_ptr<posix::AtomicFile> file =
                posix::AtomicFile::create(path.string(), problem);
            if (!file || names(m_folder).size() != 2) {
                ::_exit(3);  // no temporary file beside the old one
            }
            c.fault(pages);
            ::_exit(4);
        };
        if (TINTORA_ADDRESS_SANITIZER != 0 && c.sanitizer_report != nullptr) {
            const auto reported = [](int status) { return status != 0; };
            EXPECT_EXIT(faulting(), reported, c.sanitizer_report);
        } else {
            EXPECT_EXIT(faulting(), testing::KilledBySignal(c.signal_number), "");
        }
        EXPECT_EQ(read_file(path), "the old diagram");
        EXPECT_EQ(names(m_folder), std::vector<std::string>{"diagram.svg"});
    }
}

}  // namespace
}  // namespace tintora
