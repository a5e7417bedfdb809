#pragma once

#include "posix/file_identity.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the converter's bytes come from and go to: files and standard streams in the tool,
// memory in the tests and fuzz targets.
namespace tintora::cli {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `buffer`; 0 at the end of the input or on an error.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // Whether a read now would return at once rather than wait for the input to go on (as a
    // pipe or a terminal makes it wait).
    [[nodiscard]] virtual bool ready() const { return true; }
    // Why reading stopped early, or empty when the end of the input was reached.
    [[nodiscard]] virtual std::string error() const { return {}; }
    // Why no read can succeed, where that shows without reading (a folder, a descriptor that is
    // not open for reading), or empty.
    [[nodiscard]] virtual std::string unreadable() const { return {}; }
    // The file read from, where it is one (a descriptor's, not memory).
    [[nodiscard]] virtual std::optional<posix::FileIdentity> identity() const
    {
        return std::nullopt;
    }
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all of `bytes`; false if that failed.
    virtual bool write(std::string_view bytes) = 0;
    // Why the last write failed.
    [[nodiscard]] virtual std::string error() const { return {}; }
    // The file written to, where it is one (a descriptor's, not memory).
    [[nodiscard]] virtual std::optional<posix::FileIdentity> identity() const
    {
        return std::nullopt;
    }
};

// A file descriptor, not owned (standard input, or a file the caller opened). Each read is one
// read(2): it returns what is there as soon as anything is, so a line typed at a terminal or
// written into a pipe is read at once, without waiting for a buffer to fill.
class FileSource final : public ByteSource {
public:
    explicit FileSource(int fd) : m_fd(fd) {}
    std::size_t read(char* buffer, std::size_t size) override;
    [[nodiscard]] bool ready() const override;
    [[nodiscard]] std::string error() const override { return m_error; }
    [[nodiscard]] std::string unreadable() const override;
    [[nodiscard]] std::optional<posix::FileIdentity> identity() const override
    {
        return posix::identity_of_descriptor(m_fd);
    }

private:
    int m_fd;
    std::string m_error;
};

// A file descriptor, not owned. Nothing is held back: each write goes out with write(2) at
// once, so a failure shows at once.
class FileSink final : public ByteSink {
public:
    explicit FileSink(int fd) : m_fd(fd) {}
    bool write(std::string_view bytes) override;
    [[nodiscard]] std::string error() const override { return m_error; }
    [[nodiscard]] std::optional<posix::FileIdentity> identity() const override
    {
        return posix::identity_of_descriptor(m_fd);
    }

private:
    int m_fd;
    std::string m_error;
};

// Bytes held in memory, handed out in pieces of at most `piece` bytes (0: as asked), so that
// tests reach every way a line can straddle two reads.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes, std::size_t piece = 0)
        : m_rest(bytes), m_piece(piece)
    {
    }
    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::string_view m_rest;
    std::size_t m_piece;
};

// Collects everything written, up to `limit` bytes; beyond that, writes fail.
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::size_t limit = std::string::npos) : m_limit(limit) {}
    bool write(std::string_view bytes) override;
    [[nodiscard]] std::string error() const override { return "no space left"; }
    [[nodiscard]] const std::string& text() const { return m_text; }

private:
    std::string m_text;
    std::size_t m_limit;
};

// A fixed-size buffer in front of a sink. It never grows: a text of a quarter of the buffer or
// more is passed straight on, after what is buffered. After a failed write it drops everything
// and reports failed(). It does not flush itself when destroyed: call flush() at the end.
class OutputBuffer {
public:
    static constexpr std::size_t min_capacity = 4096;

    explicit OutputBuffer(ByteSink& sink, std::size_t capacity = 64 * 1024);

    void append(std::string_view text);
    void append(char c);
    // Room for `size` characters (at most min_capacity) at the returned place, to be filled
    // and then handed back with commit(end of what was written).
    char* reserve(std::size_t size);
    void commit(const char* end) { m_used = static_cast<std::size_t>(end - m_buffer.data()); }
    // Writes out what is buffered; false if the sink has failed, now or before.
    bool flush();
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] std::string error() const { return m_sink.error(); }

private:
    void make_room(std::size_t size);

    ByteSink& m_sink;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_failed = false;
};

}  // namespace tintora::cli
