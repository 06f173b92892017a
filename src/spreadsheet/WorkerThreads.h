#pragma once
// A few threads that run the tasks handed to them, each on whichever thread is free first, in the
// order handed over. The caller waits for the task it needs next and then sees all it wrote. A task
// must not throw. Where the system starts fewer threads than asked, or none, Count says so; tasks
// handed to no thread are never run.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class CWorkerThreads {
public:
    explicit CWorkerThreads(int count);
    // Tasks not started yet are dropped; those running are waited for.
    ~CWorkerThreads();
    CWorkerThreads(const CWorkerThreads&) = delete;
    CWorkerThreads& operator=(const CWorkerThreads&) = delete;

    int Count() const { return static_cast<int>(m_threads.size()); }
    // Hands a task over; its number, counted from 0 in the order handed over.
    int Run(std::function<void()> task);
    // Waits until task `number` has run.
    void Wait(int number);

private:
    void RunTasks();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<int, std::function<void()>>> m_tasks;  // guarded by m_mutex
    std::vector<bool> m_done;                                   // by task number; guarded by m_mutex
    bool m_bStopping = false;                                   // guarded by m_mutex
    std::vector<std::thread> m_threads;
};
