#pragma once

#include <cstdint>

namespace Korvane::testing {

// Sets the fixed part of what a document's tree may take in memory while it is read (128 MiB)
// for the lifetime of the scope, so tests reach the bound with small documents.
class ScopedDocumentAllowance
{
public:
    explicit ScopedDocumentAllowance(uint64_t fixed_bytes);
    ~ScopedDocumentAllowance();
    ScopedDocumentAllowance(const ScopedDocumentAllowance &) = delete;
    ScopedDocumentAllowance &operator=(const ScopedDocumentAllowance &) = delete;

private:
    uint64_t previous_;
};

} // namespace Korvane::testing
