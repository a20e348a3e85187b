// Owners of what the C library hands out.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

template <auto Free>
struct freed_by {
    void operator()(auto* p) const { Free(p); }
};

template <class T>
using heap_ptr = std::unique_ptr<T, freed_by<std::free>>;
using file_ptr = std::unique_ptr<FILE, freed_by<std::fclose>>;
using pipe_ptr = std::unique_ptr<FILE, freed_by<pclose>>;

// Uninitialised, and null when memory has run out.
template <class Record>
heap_ptr<Record> allocate()
{
    return heap_ptr<Record>{static_cast<Record*>(std::malloc(sizeof(Record)))};
}

// The base of an owner that lives in one scope.
class scoped {
public:
    scoped() = default;
    scoped(const scoped&) = delete;
    scoped& operator=(const scoped&) = delete;
};

class descriptor : scoped {
public:
    explicit descriptor(int fd) : fd_{fd} {}
    ~descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }

private:
    int fd_;
};
