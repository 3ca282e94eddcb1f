/*
 * Callers queue changes under one mutex and wake the thread, which merges them with those kept
 * from a failed commit and writes the batch. The flags due_ and writing_ together tell Wait()
 * whether work remains.
 */
#include "platform/store/StoreWriter.h"

namespace kivrana {

// thread_ is declared last, so the mutex, conditions and flags exist before Run() uses them.
StoreWriter::StoreWriter(Commit commit) : commit_(std::move(commit)), thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StoreWriter::Hand(std::vector<StoreChange> changes) {
    {
        std::lock_guard lock(mutex_);
        queued_.insert(queued_.end(), std::make_move_iterator(changes.begin()),
                       std::make_move_iterator(changes.end()));
        due_ = true;
    }
    wake_.notify_one();
}

void StoreWriter::Wait() {
    std::unique_lock lock(mutex_);
    // Kept changes don't count here, or a failed commit would block the caller until another
    // hand-over.
    idle_.wait(lock, [this] { return !due_ && !writing_; });
}

bool StoreWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return due_ || writing_ || !kept_.empty();
}

std::string StoreWriter::Failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

uint64_t StoreWriter::Commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stop_; });
        // Tested instead of stop_, so a hand-over made just before destruction is still tried
        // before the thread ends.
        if (!due_) {
            return;
        }
        // The kept changes first: the newer ones written after them win.
        std::vector<StoreChange> batch = std::move(kept_);
        kept_.clear();
        batch.insert(batch.end(), std::make_move_iterator(queued_.begin()),
                     std::make_move_iterator(queued_.end()));
        queued_.clear();
        due_ = false;
        writing_ = true;
        // Unlocked during the commit, so Hand() and the getters don't wait for the disk.
        lock.unlock();
        std::string why;
        bool ok = batch.empty() || commit_(batch, &why);
        lock.lock();
        writing_ = false;
        if (ok) {
            failure_.clear();
            commits_ += batch.empty() ? 0 : 1;
        } else {
            failure_ = why;
            kept_ = std::move(batch);
        }
        idle_.notify_all();
    }
}

} // namespace kivrana
