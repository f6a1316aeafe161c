#pragma once
// A small HTTP server on 127.0.0.1 for tests: serves fixed pages by path (GET only), 404 for
// anything else. It listens on a free port and stops when destroyed.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zw {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void serve(const std::string& path, std::string body);
    // The same page, answered only after a pause, or cut off: the server announces
    // `announced` bytes (0: the body's size) and closes after the body.
    void serve(const std::string& path, std::string body, int delayMs, std::size_t announced = 0);
    // The ways a server can behave badly, for one path.
    struct Reply {
        std::string body;
        std::string status = "200 OK";
        std::string headers;        // further header lines, each ending in "\r\n"
        int delayMs = 0;            // before anything is sent
        std::size_t announced = 0;  // Content-Length, when not the body's size
        int dripMs = 0;             // the body one byte at a time, this far apart
        bool raw = false;           // the body alone, with no HTTP head
    };
    void serve(const std::string& path, Reply reply);
    // A redirect (302) to `location`.
    void redirect(const std::string& path, const std::string& location);
    int requests() const { return requests_; }

private:
    void loop();
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Reply> pages_;
    std::thread thread_;
};

}  // namespace zw
