#pragma once

#include <build_tool_core/FilePair.h>

#include <korvane/KorvaneVector.h>

#include <functional>
#include <memory>

// The four kinds of stage a build is made of. Every stage runs on the build's one worker
// thread. Rules every stage keeps:
// - Progress: reports through its listener with a max_value > 0 of its choosing, and its last
//   report before returning true has value == max_value, so its whole share is used.
// - Cancel: stops and returns false once setValue returns false (the copier alone finishes).
// - Failure: one "[Build Tool] " critical log line, then false; nothing is thrown.
// - Clean-up: whatever must be undone afterwards goes to the post-operation queue as soon as it
//   exists; the queue runs newest first after success, failure and cancel alike.

namespace core {
class ProgressListener;
} // namespace core

namespace build {

// Work undone after the build, whatever its outcome.
class PostOperationQueue
{
public:
    using Operation = std::function<void()>;

    virtual ~PostOperationQueue() = default;
    // `operation_fn` must not be empty.
    virtual void add(Operation operation_fn) = 0;
};

// Prepares the build: clears the build folder, compiles, pauses the editor.
class PreAction
{
public:
    virtual ~PreAction() = default;
    // Higher runs earlier.
    virtual int priority() const = 0;
    virtual bool execute(core::ProgressListener *listener, PostOperationQueue &queue) = 0;
};

// Lists files that the build needs; only appends to `out`.
class FilesSource
{
public:
    virtual ~FilesSource() = default;
    virtual bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) = 0;
};

// Writes the merged file list into the build folder.
class FilesCopier
{
public:
    virtual ~FilesCopier() = default;
    virtual bool copy(const FileList &list, core::ProgressListener *listener, PostOperationQueue &queue) = 0;
};

using PreActions = Korvane::Vector<std::unique_ptr<PreAction>>;
using FilesSources = Korvane::Vector<std::unique_ptr<FilesSource>>;

} // namespace build
