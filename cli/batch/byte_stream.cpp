#include "cli/batch/byte_stream.hpp"

#include "posix/io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

namespace tintora::cli {

std::size_t FileSource::read(char* buffer, std::size_t size)
{
    const ssize_t got = posix::read_some(m_fd, buffer, size);
    if (got >= 0) {
        return static_cast<std::size_t>(got);
    }
    if (m_error.empty()) {
        m_error = std::strerror(errno);
    }
    return 0;
}

bool FileSource::ready() const
{
    // A regular file is always ready; so is the end of a pipe, or an error, which a read then
    // reports at once.
    pollfd entry{m_fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
}

std::string FileSource::unreadable() const
{
    // What read(2) would fail with at once: EBADF for a descriptor that is not open, or not
    // open for reading, and EISDIR for a folder.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags < 0) {
        return std::strerror(errno);
    }
    if ((flags & O_ACCMODE) == O_WRONLY || (flags & O_PATH) != 0) {
        return std::strerror(EBADF);
    }
    struct stat status {};
    if (::fstat(m_fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        return std::strerror(EISDIR);
    }
    return {};
}

bool FileSink::write(std::string_view bytes)
{
    if (const int error = posix::write_all(m_fd, bytes); error != 0) {
        m_error = std::strerror(error);
        return false;
    }
    return true;
}

std::size_t MemorySource::read(char* buffer, std::size_t size)
{
    std::size_t n = std::min(size, m_rest.size());
    if (m_piece != 0) {
        n = std::min(n, m_piece);
    }
    std::memcpy(buffer, m_rest.data(), n);
    m_rest.remove_prefix(n);
    return n;
}

bool StringSink::write(std::string_view bytes)
{
    if (bytes.size() > m_limit - m_text.size()) {
        return false;
    }
    m_text.append(bytes);
    return true;
}

OutputBuffer::OutputBuffer(ByteSink& sink, std::size_t capacity)
    : m_sink(sink), m_buffer(std::max(capacity, min_capacity))
{
}

void OutputBuffer::make_room(std::size_t size)
{
    if (size > m_buffer.size() - m_used) {
        flush();
    }
}

void OutputBuffer::append(std::string_view text)
{
    // A large text (a block of rows from another thread) goes straight on behind what is
    // buffered: copying it first would cost more than the write it saves.
    if (text.size() >= m_buffer.size() / 4) {
        flush();
        m_failed = m_failed || !m_sink.write(text);
        return;
    }
    make_room(text.size());
    if (!m_failed && !text.empty()) {  // an empty view may have no data() to copy from
        std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
        m_used += text.size();
    }
}

void OutputBuffer::append(char c)
{
    make_room(1);
    if (!m_failed) {
        m_buffer[m_used++] = c;
    }
}

char* OutputBuffer::reserve(std::size_t size)
{
    make_room(size);
    return m_buffer.data() + m_used;
}

bool OutputBuffer::flush()
{
    if (m_used != 0 && !m_failed) {
        m_failed = !m_sink.write(std::string_view(m_buffer.data(), m_used));
    }
    m_used = 0;
    return !m_failed;
}

}  // namespace tintora::cli
