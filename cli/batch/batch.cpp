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

// The bytes of lines a block's run holds, when threads share the work: small enough that a
// block's rows stay small even for values of 300 digits, large enough that handing one to a
// thread costs little next to converting its lines (some 270 lines of 30 bytes).
constexpr std::size_t block_bytes = 8 * 1024;

// With one thread, diagnostics and counts are written after this many lines at most (or
// block_bytes of them), so that they come out in good time and hold little memory.
constexpr std::size_t one_thread_lines = 256;

// What the blocks of the ring may hold together, whatever the number of threads, but never
// fewer than four blocks: with the largest rows (block_memory_bound), four blocks of
// block_bytes can come to 33 MB, where the budget would leave fewer than two.
constexpr std::size_t in_flight_budget = 16 * 1024 * 1024;

// The shortest line that gives a row: "1 1 1 1 1" (or "hex 1 fff") and its line break.
constexpr std::size_t shortest_row_line = 10;

// The bytes of lines that a block's run holds for `options`: at least the longest line.
std::size_t block_capacity(const BatchOptions& options)
{
    return std::max(std::min(options.buffer_size, block_bytes),
                    LineRun::min_capacity(options.max_line_length));
}

// The most one block of the ring can come to hold: its run, a row of max_row_length for each
// line that can give one, and a diagnostic for each line, which quotes at most a field of it,
// each byte as at most four (\xNN), with a sentence around it. Blocks keep their memory from one
// use to the next, and a vector grows to twice what it needs at most.
constexpr std::size_t block_memory_bound(std::size_t capacity)
{
    const std::size_t rows = capacity / shortest_row_line + 1;
    const std::size_t lines = capacity + 1;  // every line is one byte at least, its break
    return capacity + PaddedLine::padding + 2 * rows * (max_row_length + sizeof(KeptColour)) +
           2 * (4 * capacity + lines * 160);
}

// Slots of the ring for `jobs` threads: two blocks a thread and two more keep every thread busy
// while the caller reads and writes, as far as the budget goes, and at least four.
std::size_t ring_slots(unsigned jobs, std::size_t capacity)
{
    if (jobs <= 1) {
        return 1;
    }
    const std::size_t budgeted = in_flight_budget / block_memory_bound(capacity);
    return std::min(2 * std::size_t{jobs} + 2, std::max<std::size_t>(budgeted, 4));
}

class Pipeline {
public:
    Pipeline(const BatchOptions& options, OutputBuffer& out, OutputBuffer& err,
             BatchSummary& summary)
        : m_options(options), m_out(out), m_err(err), m_summary(summary)
    {
        // One thread converts each line as it is read, with a block for what waits to be
        // written; its run holds nothing.
        const std::size_t capacity = options.jobs > 1 ? block_capacity(options) : 0;
        const std::size_t slots = ring_slots(options.jobs, capacity);
        m_ring.reserve(slots);
        for (std::size_t i = 0; i < slots; ++i) {
            m_ring.emplace_back(capacity);
        }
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

    // Converts a line read, with one thread: at once, its row straight into the output; its
    // diagnostic and counts wait in the block until drain() or a block's worth of lines.
    void take(const Line& line)
    {
        current().convert_line(line, m_options, m_out);
        m_taken_lines += 1;
        m_taken_bytes += line.text.size();
        if (m_taken_lines == one_thread_lines || m_taken_bytes >= block_bytes) {
            drain();
        }
    }

    // The run of the block to be filled next, with threads.
    LineRun& run() { return current().run(); }

    // Hands on the block whose run was filled, with threads, and starts the next one.
    void dispatch()
    {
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

    // Writes every block: all lines read so far are converted and written.
    void drain()
    {
        if (m_workers.empty()) {
            write(current());
            current().clear();
            m_taken_lines = 0;
            m_taken_bytes = 0;
            return;
        }
        while (m_written != m_next) {
            help_or_wait();
            write_converted();
        }
    }

private:
    // The block being filled.
    Block& current() { return m_ring[m_current].block; }

    enum class State { filling, queued, converting, converted };
    struct alignas(64) Slot {  // each on lines of its own: threads write their slots
        explicit Slot(std::size_t capacity) : block(capacity) {}
        Block block;
        State state = State::filling;
    };

    // Writes a block's rows and diagnostics. With threads, a block numbers its lines from 1 and
    // the blocks written before it give the count on; with one, the lines come numbered.
    void write(const Block& block)
    {
        m_diagnostics.clear();
        block.append_diagnostics(m_diagnostics, m_workers.empty() ? 0 : m_lines_written);
        m_lines_written += block.line_count();
        m_err.append(m_diagnostics);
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
    std::uint64_t m_lines_written = 0;  // the lines of the blocks written
    std::string m_diagnostics;          // a block's, as written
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
    [[nodiscard]] bool ready() const override { return m_source.ready(); }
    [[nodiscard]] std::string error() const override { return m_source.error(); }
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    ByteSource& m_source;
    Pipeline& m_pipeline;
    OutputBuffer& m_out;
    OutputBuffer& m_err;
    bool m_failed = false;
};

// Writes "tintora-convert: <what>: <why>" and a line break to `err`.
void report(OutputBuffer& err, std::string_view what, std::string_view why)
{
    err.append(program_name);
    err.append(": ");
    err.append(what);
    err.append(": ");
    err.append(why);
    err.append('\n');
}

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
        report(err, "cannot read the input", why);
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
        if (pipeline_options.jobs == 1) {
            // Line by line, each converted as it is read, in the reader's own memory.
            LineReader reader(source, options.max_line_length, options.buffer_size);
            Line line;
            while (reader.next(line) && !out.failed()) {
                pipeline.take(line);
            }
        } else {
            // Runs of lines read straight into the blocks, which the threads split into lines.
            RunReader reader(source, options.max_line_length);
            while (reader.next(pipeline.run()) && !out.failed()) {
                pipeline.dispatch();
            }
        }
        pipeline.drain();
        summary.input_failed = source.failed();
    }
    summary.output_failed = !out.flush();
    summary.input_failed = summary.input_failed && !summary.output_failed;
    if (summary.output_failed) {
        report(err, "cannot write the results", out.error());
    } else if (summary.input_failed) {
        report(err, "cannot read the input", in.error());
    }
    summary.diagnostics_lost = !err.flush();
    return summary;
}

}  // namespace tintora::cli
