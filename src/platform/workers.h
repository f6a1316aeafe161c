#pragma once
// Work in threads of its own while the calling thread stays at hand: it polls (takes the
// user's input, shows the progress) every 40 ms until every worker has ended.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zw {

inline void runPolled(int workers, const std::function<void(int)>& work,
                      const std::function<void()>& poll) {
    std::mutex m;
    std::condition_variable cv;
    int finished = 0;
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            work(w);
            std::lock_guard lock(m);
            ++finished;
            cv.notify_all();
        });
    {
        std::unique_lock lock(m);
        while (!cv.wait_for(lock, std::chrono::milliseconds(40),
                            [&] { return finished == workers; })) {
            lock.unlock();
            poll();
            lock.lock();
        }
    }
    for (auto& t : pool) t.join();
}

}  // namespace zw
