/*
 * Puts the calling thread to sleep for the given milliseconds; zero or less only yields its time
 * slice.
 */
#include <korvane/KorvaneThread.h>

#include <chrono>
#include <thread>

namespace Korvane {

void Thread::sleep(int milliseconds)
{
    if (milliseconds <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Korvane
