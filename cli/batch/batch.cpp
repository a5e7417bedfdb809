#include "cli/batch/batch.hpp"

#include "cli/batch/block.hpp"
#include "cli/batch/line_reader.hpp"
#include "cli/batch/program.hpp"
#include "cli/batch/rows.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tintora::cli {
namespace {

// Blocks are cut at whichever comes first. Small enough that a block's rows stay small even for
// values of 300 digits, large enough that handing one to a thread costs little next to it.
constexpr std::size_t block_lines = 256;
constexpr std::size_t block_bytes = 16 * 1024;

// What the blocks of the ring may hold together, whatever the number of threads.
constexpr std::size_t in_flight_budget = 16 * 1024 * 1024;

// The most one block of the ring can come to hold, its lines and what they give: the lines (a
// block is cut after the line that reaches block_bytes), a row of max_row_length for each, and
// its diagnostics. A diagnostic quotes at most a field of its line, each byte as at most four
// (\xNN), with a sentence and the line's number around it. Blocks keep their memory from one
// use to the next, and a string or vector grows to twice what it needs at most.
constexpr std::size_t block_memory_bound(std::size_t max_line_length)
{
    // Each line's text and the line break kept behind it, and the padding of the last.
    const std::size_t line_bytes =
        block_bytes + block_lines + max_line_length + PaddedLine::padding;
    return 2 * line_bytes + block_lines * max_row_length +
           2 * (4 * line_bytes + block_lines * 160) + 2 * block_lines * (sizeof(KeptColour) + 32);
}

// Slots of the ring for `jobs` threads: two blocks a thread and two more keep every thread busy
// while the caller reads and writes, as far as the budget goes, and at least four.
std::size_t ring_slots(unsigned jobs, std::size_t max_line_length)
{
    if (jobs <= 1) {
        return 1;
    }
    const std::size_t budgeted = in_flight_budget / block_memory_bound(max_line_length);
    return std::min(2 * std::size_t{jobs} + 2, std::max<std::size_t>(budgeted, 4));
}

class Pipeline {
public:
    Pipeline(const BatchOptions& options, OutputBuffer& out, OutputBuffer& err,
             BatchSummary& summary)
        : m_options(options), m_out(out), m_err(err), m_summary(summary),
          m_ring(ring_slots(options.jobs, options.max_line_length))
    {
        if (options.jobs > 1) {
            m_workers.reserve(options.jobs - 1);
            for (unsigned i = 1; i < options.jobs; ++i) {
                m_workers.emplace_back([this] { work(); });
            }
        }
    }

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    ~Pipeline()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_work_ready.notify_all();
        for (std::thread& worker : m_workers) {
            worker.join();
        }
    }

    // Takes a line read. With one thread it is converted at once, its row straight into the
    // output and its line not copied; its diagnostic and counts wait in the block until
    // drain() or a block's worth of lines. Otherwise it goes into the current block, which is
    // handed on when full.
    void take(const Line& line)
    {
        Block& block = current();
        if (m_workers.empty()) {
            block.convert_line(line, m_options, m_out);
            m_taken_lines += 1;
            m_taken_bytes += line.text.size();
            if (m_taken_lines == block_lines || m_taken_bytes >= block_bytes) {
                drain();
            }
            return;
        }
        block.add(line);
        if (block.line_count() == block_lines || block.byte_count() >= block_bytes) {
            dispatch();
        }
    }

    // Hands on the current block and writes every block.
    void drain()
    {
        if (m_workers.empty()) {
            write(current());
            current().clear();
            m_taken_lines = 0;
            m_taken_bytes = 0;
            return;
        }
        dispatch();
        while (m_written != m_next) {
            help_or_wait();
            write_converted();
        }
    }

private:
    // The block being filled.
    Block& current() { return m_ring[m_current].block; }

    // Hands the current block on, once it holds lines, and starts the next one.
    void dispatch()
    {
        if (current().line_count() == 0) {
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            Slot& slot = m_ring[m_current];
            slot.state = State::queued;
            m_queue.push_back(&slot);
        }
        m_work_ready.notify_one();
        ++m_next;
        m_current = m_next % m_ring.size();
        write_converted();
        while (m_next - m_written == m_ring.size()) {
            help_or_wait();  // no block is free to be filled
            write_converted();
        }
    }

    enum class State { filling, queued, converting, converted };
    struct alignas(64) Slot {  // each on lines of its own: threads write their slots
        Block block;
        State state = State::filling;
    };

    void write(const Block& block)
    {
        m_err.append(block.diagnostics());
        m_out.append(block.rows());
        m_summary.converted += block.converted();
        m_summary.rejected += block.rejected();
        if (m_options.diagram != nullptr) {
            for (const KeptColour& colour : block.colours()) {
                m_options.diagram->add(colour.xy, colour.sample);
            }
        }
    }

    // Writes the converted blocks at the head of the ring.
    void write_converted()
    {
        while (m_written != m_next) {
            Slot& slot = m_ring[m_written % m_ring.size()];
            {
                const std::lock_guard lock(m_mutex);
                if (slot.state != State::converted) {
                    return;
                }
            }
            write(slot.block);
            slot.block.clear();
            {
                const std::lock_guard lock(m_mutex);
                slot.state = State::filling;
            }
            ++m_written;
        }
    }

    // Converts the oldest block no thread has taken yet; if there is none, waits until the
    // oldest block not yet written is converted.
    void help_or_wait()
    {
        std::unique_lock lock(m_mutex);
        if (!m_queue.empty()) {
            convert_next(lock);
            return;
        }
        Slot& oldest = m_ring[m_written % m_ring.size()];
        m_converted.wait(lock, [&oldest] { return oldest.state == State::converted; });
    }

    // Takes the first block of the queue and converts it, without the lock while converting.
    void convert_next(std::unique_lock<std::mutex>& lock)
    {
        Slot* const slot = m_queue.front();
        m_queue.pop_front();
        slot->state = State::converting;
        lock.unlock();
        slot->block.convert(m_options);
        lock.lock();
        slot->state = State::converted;
        m_converted.notify_all();
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work_ready.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
            if (m_queue.empty()) {
                return;
            }
            convert_next(lock);
        }
    }

    const BatchOptions m_options;
    OutputBuffer& m_out;
    OutputBuffer& m_err;
    BatchSummary& m_summary;
    std::vector<Slot> m_ring;
    std::uint64_t m_next = 0;       // blocks handed on so far; the current one is m_next
    std::size_t m_current = 0;      // its slot, m_next % m_ring.size(), not divided a line
    std::uint64_t m_written = 0;    // blocks written so far
    std::size_t m_taken_lines = 0;  // with one thread: lines converted since the last drain()
    std::size_t m_taken_bytes = 0;
    std::vector<std::thread> m_workers;
    // What every thread writes starts on a cache line of its own, and the alignment rounds the
    // object up to whole lines: the reading thread looks at the members above and its own
    // objects beside this one for every line, and a line shared with these would be taken from
    // it each time another thread takes the lock.
    alignas(64) std::mutex m_mutex;  // guards the slots' states, m_queue and m_stopping
    std::deque<Slot*> m_queue;       // handed on, oldest first, not yet taken by a thread
    std::condition_variable m_work_ready;
    std::condition_variable m_converted;
    bool m_stopping = false;
};

// Before the reader waits for more input, writes out every line read so far, rows and
// diagnostics, so that an interactive user sees each result at once; notes whether the input
// ended on an error.
class DrainingSource final : public ByteSource {
public:
    DrainingSource(ByteSource& source, Pipeline& pipeline, OutputBuffer& out, OutputBuffer& err)
        : m_source(source), m_pipeline(pipeline), m_out(out), m_err(err)
    {
    }
    std::size_t read(char* buffer, std::size_t size) override
    {
        if (!m_source.ready()) {
            m_pipeline.drain();
            m_err.flush();
            m_out.flush();
        }
        if (m_out.failed()) {
            return 0;  // nobody reads the results any more: stop
        }
        const std::size_t got = m_source.read(buffer, size);
        m_failed = got == 0 && !m_source.error().empty();
        return got;
    }
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    ByteSource& m_source;
    Pipeline& m_pipeline;
    OutputBuffer& m_out;
    OutputBuffer& m_err;
    bool m_failed = false;
};

}  // namespace

unsigned default_jobs()
{
    return std::clamp(std::thread::hardware_concurrency(), 1U, max_jobs);
}

BatchSummary run_batch(ByteSource& in, OutputBuffer& out, OutputBuffer& err,
                       const BatchOptions& options)
{
    BatchSummary summary;
    if (const std::string why = in.unreadable(); !why.empty()) {
        summary.input_failed = true;
        err.append(program_name);
        err.append(": cannot read the input: ");
        err.append(why);
        err.append('\n');
        summary.diagnostics_lost = !err.flush();
        return summary;
    }
    out.append(options.difference ? difference_header : batch_header);
    out.flush();  // at once: a user sees it, and an output that cannot be written stops the batch
    {
        BatchOptions pipeline_options = options;
        pipeline_options.jobs = std::max(1U, options.jobs);
        Pipeline pipeline(pipeline_options, out, err, summary);
        DrainingSource source(in, pipeline, out, err);
        LineReader reader(source, options.max_line_length, options.buffer_size);
        Line line;
        while (reader.next(line)) {
            if (out.failed() || source.failed()) {
                // Nobody takes the results, or the input broke off: what is left is no line.
                break;
            }
            pipeline.take(line);
        }
        pipeline.drain();
        summary.input_failed = source.failed();
    }
    summary.output_failed = !out.flush();
    summary.input_failed = summary.input_failed && !summary.output_failed;
    if (summary.output_failed) {
        err.append(program_name);
        err.append(": cannot write the results: ");
        err.append(out.error());
        err.append('\n');
    } else if (summary.input_failed) {
        err.append(program_name);
        err.append(": cannot read the input: ");
        err.append(in.error());
        err.append('\n');
    }
    summary.diagnostics_lost = !err.flush();
    return summary;
}

}  // namespace tintora::cli
