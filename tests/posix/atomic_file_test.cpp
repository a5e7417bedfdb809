// posix::AtomicFile, in a folder of its own per test: with the nameless file (O_TMPFILE) the
// folder's file system makes, and as on a file system that makes none.
#include "posix/atomic_file.hpp"
#include "tests/support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The calls of the library that the tests watch and steer, through the linker's --wrap (each
// wrapped call names __wrap_<call>, and __real_<call> the C library's): what the tests do to the
// folder between the library's steps, as another process could.
namespace {

bool is_temp_name(const char* name)
{
    return std::string_view(name).starts_with(".tintora-convert-");
}

struct Steps {
    bool no_nameless = false;  // O_TMPFILE refused, as by a file system that makes no such file
    std::function<void(const std::string&)> naming;    // a temporary name is about to be given
    std::function<void(const std::string&)> named;     // a temporary name was given
    std::function<void(const std::string&)> renaming;  // the temporary name is about to be renamed
    int rename_error = 0;  // renameat(2) of the temporary name fails with it
    int unlink_error = 0;  // unlinkat(2) of the temporary name fails with it
};
Steps steps;

}  // namespace

// The mode of the file the first fchmod(2) since the last reset() changed, as it was before.
std::optional<mode_t> mode_before_first_change;

extern "C" int __real_fchmod(int fd, mode_t mode);
extern "C" int __real_openat(int folder, const char* name, int flags, ...);
extern "C" int __real_linkat(int from_folder, const char* from, int folder, const char* name,
                             int flags);
extern "C" int __real_renameat(int from_folder, const char* from, int folder, const char* name);
extern "C" int __real_unlinkat(int folder, const char* name, int flags);

extern "C" int __wrap_fchmod(int fd, mode_t mode)
{
    struct stat status {};
    if (!mode_before_first_change && ::fstat(fd, &status) == 0) {
        mode_before_first_change = status.st_mode & 07777;
    }
    return __real_fchmod(fd, mode);
}

extern "C" int __wrap_openat(int folder, const char* name, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (steps.no_nameless && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const bool temp = (flags & O_CREAT) != 0 && is_temp_name(name);
    if (temp && steps.naming) {
        steps.naming(name);
    }
    const int fd = __real_openat(folder, name, flags, mode);
    if (temp && fd >= 0 && steps.named) {
        steps.named(name);
    }
    return fd;
}

extern "C" int __wrap_linkat(int from_folder, const char* from, int folder, const char* name,
                             int flags)
{
    const bool temp = is_temp_name(name);
    if (temp && steps.naming) {
        steps.naming(name);
    }
    const int linked = __real_linkat(from_folder, from, folder, name, flags);
    if (temp && linked == 0 && steps.named) {
        steps.named(name);
    }
    return linked;
}

extern "C" int __wrap_renameat(int from_folder, const char* from, int folder, const char* name)
{
    if (is_temp_name(from)) {
        if (steps.renaming) {
            steps.renaming(from);
        }
        if (steps.rename_error != 0) {
            errno = steps.rename_error;
            return -1;
        }
    }
    return __real_renameat(from_folder, from, folder, name);
}

extern "C" int __wrap_unlinkat(int folder, const char* name, int flags)
{
    if (is_temp_name(name) && steps.unlink_error != 0) {
        errno = steps.unlink_error;
        return -1;
    }
    return __real_unlinkat(folder, name, flags);
}

namespace tintora {
namespace {

namespace fs = std::filesystem;

using test_support::read_file;
using test_support::write_file;

// Whether the folder's file system makes the new file nameless (O_TMPFILE), or makes none.
enum class NewFile { nameless, named };

class AtomicFileTest : public test_support::TemporaryFolderTest,
                       public testing::WithParamInterface<NewFile> {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        steps = {};
        steps.no_nameless = GetParam() == NewFile::named;
    }
    void TearDown() override
    {
        steps = {};
        TemporaryFolderTest::TearDown();
    }

    // Makes the file for `path` and commits `contents`: the problem, empty if it went well.
    static std::string replace(const fs::path& path, std::string_view contents)
    {
        std::string problem;
        const std::unique_ptr<posix::AtomicFile> file =
            posix::AtomicFile::create(path.string(), problem);
        if (!file) {
            return "create: " + problem;
        }
        return file->commit(contents, problem) ? std::string() : problem;
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, AtomicFileTest, testing::Values(NewFile::nameless, NewFile::named),
                         [](const testing::TestParamInfo<NewFile>& info) {
                             return info.param == NewFile::nameless ? "nameless" : "named";
                         });

// Once made, the file works in its folder whatever the folder is called: renamed, it still
// names the file, gets the file on commit() and leaves nothing otherwise.
TEST_P(AtomicFileTest, WorksInItsFolderWhateverItIsCalledLater)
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

// The new file is made for its owner alone and only then given its mode: the replaced file's,
// or the one a new file gets (0666 less the umask). Another user never sees it open to them
// while a diagram for its owner only is written into it.
TEST_P(AtomicFileTest, TheTemporaryFileIsTheOwnersAloneUntilItHasItsMode)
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
        ASSERT_TRUE(file->commit("the new diagram", problem)) << problem;
        ASSERT_TRUE(mode_before_first_change) << "never given its mode";
        EXPECT_EQ(*mode_before_first_change & 077, 0U)
            << "made open to others: " << std::oct << *mode_before_first_change;
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode) << std::oct << (status.st_mode & 07777);
        EXPECT_EQ(names(m_folder), std::vector<std::string>{"diagram.svg"});
        fs::remove(path);
    }
    ::umask(umask_before);
}

// Nothing in the folder bears a name of the new file until it is written, so there is nothing to
// replace, remove or take first while a batch runs: files at the names another process could
// guess (the process ID and a count) change nothing. The name it has for the rename is the
// kernel's 128 random bits, another each time.
TEST_P(AtomicFileTest, TheTemporaryFileHasNoNameUntilItIsWritten)
{
    const fs::path path = m_folder / "diagram.svg";
    write_file(path, "the old diagram");
    std::set<std::string> guessed;
    for (int n = 0; n < 100; ++n) {
        const std::string name =
            ".tintora-convert-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
        write_file(m_folder / name, "<planted/>");
        guessed.insert(name);
    }
    std::vector<std::string> renamed;
    steps.renaming = [&](const std::string& temp) { renamed.push_back(temp); };
    for (int run = 0; run < 2; ++run) {
        std::string problem;
        const std::unique_ptr<posix::AtomicFile> file =
            posix::AtomicFile::create(path.string(), problem);
        ASSERT_TRUE(file) << problem;
        EXPECT_EQ(names(m_folder).size(), guessed.size() + 1) << "a temporary name before commit";
        EXPECT_TRUE(file->commit("the new diagram", problem)) << problem;
        EXPECT_EQ(read_file(path), "the new diagram");
    }
    ASSERT_EQ(renamed.size(), 2u);
    const std::regex random_name(R"(\.tintora-convert-[0-9a-f]{32}\.tmp)");
    EXPECT_TRUE(std::regex_match(renamed[0], random_name)) << renamed[0];
    EXPECT_NE(renamed[0], renamed[1]);
    for (const std::string& name : guessed) {
        EXPECT_EQ(read_file(m_folder / name), "<planted/>") << name;
    }
    EXPECT_EQ(names(m_folder).size(), guessed.size() + 1);
}

// A name drawn that exists already (never, but for a broken random source) is not taken: another
// is drawn, and the file that had it stays as it was.
TEST_P(AtomicFileTest, ANameThatExistsIsDrawnAgain)
{
    const fs::path path = m_folder / "diagram.svg";
    std::vector<std::string> drawn;
    steps.naming = [&](const std::string& temp) {
        drawn.push_back(temp);
        if (drawn.size() == 1) {
            write_file(m_folder / temp, "theirs");
        }
    };
    EXPECT_EQ(replace(path, "the new diagram"), "");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(read_file(path), "the new diagram");
    EXPECT_EQ(read_file(m_folder / drawn[0]), "theirs");
    EXPECT_EQ(names(m_folder).size(), 2u);
}

// Another process that puts its own file, or a link, in the temporary file's place between the
// moment it is named and the rename: before the check, nothing is renamed and the old file stays;
// between the check and the rename (which no rename(2) can exclude), the file in the target's
// place is found not to be the one written, and the commit fails saying so. Either way the file
// put in its place is not removed: it is not this one's.
TEST_P(AtomicFileTest, AnotherFileInTheTemporaryFilesPlaceIsNotPutInPlace)
{
    const fs::path path = m_folder / "diagram.svg";
    const fs::path moved = m_folder / "moved";
    fs::create_directory(moved);
    const auto plant_file = [&](const std::string& temp) {
        fs::rename(m_folder / temp, moved / temp);
        write_file(m_folder / temp, "<planted/>");
    };
    const auto plant_link = [&](const std::string& temp) {
        fs::rename(m_folder / temp, moved / temp);
        fs::create_symlink(moved / temp, m_folder / temp);  // to the very file written
    };
    struct Case {
        const char* what;
        bool at_rename;  // else as soon as it is named
        bool link;
        const char* problem;
        const char* left;  // what the path holds after
    };
    const Case cases[] = {
        {"a file, once named", false, false, "nothing was renamed", "the old diagram"},
        {"a link, once named", false, true, "nothing was renamed", "the old diagram"},
        {"a file, at the rename", true, false, "is in the file's place now", "<planted/>"},
        {"a link, at the rename", true, true, "is in the file's place now", "the new diagram"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(path, "the old diagram");
        std::string temp;
        const std::function<void(const std::string&)> plant = [&](const std::string& name) {
            temp = name;
            c.link ? plant_link(name) : plant_file(name);
        };
        steps.named = c.at_rename ? nullptr : plant;
        steps.renaming = c.at_rename ? plant : nullptr;
        const std::string problem = replace(path, "the new diagram");
        EXPECT_NE(problem.find("another file took the place of its temporary file " + temp),
                  std::string::npos)
            << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(read_file(path), c.left);
        EXPECT_EQ(c.link, fs::is_symlink(c.at_rename ? path : m_folder / temp));
        for (const fs::path& left : {path, m_folder / temp, moved / temp}) {
            fs::remove(left);
        }
        EXPECT_EQ(names(m_folder), std::vector<std::string>{"moved"});
    }
}

// A rename that fails (the folder made read-only while the batch ran, say) leaves the old file
// and no temporary file; where the temporary file cannot be removed either, the problem says
// which file is left.
TEST_P(AtomicFileTest, AFailedRenameLeavesNoTemporaryFileOrSaysWhichIsLeft)
{
    const fs::path path = m_folder / "diagram.svg";
    write_file(path, "the old diagram");
    std::string temp;
    steps.renaming = [&](const std::string& name) { temp = name; };
    steps.rename_error = EACCES;
    EXPECT_EQ(replace(path, "the new diagram"), "Permission denied");
    EXPECT_EQ(read_file(path), "the old diagram");
    EXPECT_EQ(names(m_folder), std::vector<std::string>{"diagram.svg"});

    steps.unlink_error = EROFS;
    const std::string problem = replace(path, "the new diagram");
    EXPECT_EQ(problem, "Permission denied; its temporary file " + temp +
                           " is left in the folder: Read-only file system");
    EXPECT_EQ(read_file(path), "the old diagram");
    EXPECT_EQ(names(m_folder), (std::vector<std::string>{temp, "diagram.svg"}));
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

// A fault of the program's own instruction while the temporary file has its name ends the
// program as it would have, by that signal, and the temporary file is gone: the handler lets the
// instruction run again to the action the program had before (here the default one, or the
// sanitizer's, which reports the very address at fault).
TEST_P(AtomicFileTest, AFaultEndsTheProgramAndRemovesTheTemporaryFile)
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
            steps.renaming = [&](const std::string&) {
                if (names(m_folder).size() != 2) {
                    ::_exit(3);  // no temporary file beside the old one
                }
                c.fault(pages);
            };
            std::string problem;
            const std::unique_ptr<posix::AtomicFile> file =
                posix::AtomicFile::create(path.string(), problem);
            if (!file) {
                ::_exit(5);
            }
            file->commit("the new diagram", problem);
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
