// Scratch space for a function's text result: a fixed array on the stack that spills to the
// heap only for long texts, so the common row needs no allocation. SQLite copies the result
// (SQLITE_TRANSIENT) into a register that it reuses from row to row.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zdb::oracle {

class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer &) = delete;
    TextBuffer &operator=(const TextBuffer &) = delete;

    void append(std::string_view text) {
        if (text.empty()) {
            return;
        }
        if (!spilled_ && size_ + text.size() <= sizeof local_) {
            std::memcpy(local_ + size_, text.data(), text.size());
            size_ += text.size();
            return;
        }
        spill();
        heap_.append(text);
    }
    void append(char c) { append(std::string_view(&c, 1)); }
    void append(std::size_t count, char c) {
        for (std::size_t i = 0; i < count; ++i) {
            append(c);
        }
    }

    std::string_view view() const {
        return spilled_ ? std::string_view(heap_) : std::string_view(local_, size_);
    }
    std::size_t size() const { return spilled_ ? heap_.size() : size_; }
    bool empty() const { return size() == 0; }

private:
    void spill() {
        if (!spilled_) {
            heap_.assign(local_, size_);
            spilled_ = true;
        }
    }

    char local_[256];
    std::size_t size_ = 0; // bytes used in local_ while not spilled
    std::string heap_;     // the text once it outgrew local_
    bool spilled_ = false;
};

} // namespace zdb::oracle
