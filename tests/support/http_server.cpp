/*
 * Runs a one-thread HTTP/1.0 server on the loopback interface. The constructor binds the socket
 * and starts loop(), which accepts a client, reads its request, looks the path up in pages_ and
 * answers before it takes the next client. serve() may be called while the loop runs, as mutex_
 * guards pages_.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace zw {

LocalHttpServer::LocalHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname() reads back below. The thread
    // starts last, when fd_ and port_ are set.
    addr.sin_port = 0;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { loop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
}

void LocalHttpServer::serve(const std::string& path, std::string body) {
    serve(path, std::move(body), 0, 0);
}

void LocalHttpServer::serve(const std::string& path, std::string body, int delayMs,
                            std::size_t announced) {
    std::lock_guard<std::mutex> lock(mutex_);
    pages_[path] = Page{std::move(body), delayMs, announced};
}

void LocalHttpServer::loop() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // The 50 ms timeout lets the loop notice stop_ without a client, so the destructor's
        // join() can return.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, 2000) <= 0) break;
            const ssize_t got = ::recv(client, buf, sizeof buf, 0);
            if (got <= 0) break;
            request.append(buf, std::size_t(got));
        }
        ++requests_;
        std::string path;
        // In "GET /a HTTP/1.0" the next space is at 6, so two characters from 4 give "/a". Other
        // methods leave the path empty.
        if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
        std::string body, status = "404 Not Found";
        int delayMs = 0;
        std::size_t announced = 0;
        {
            // Copies the page under the lock, so serve() is not held up during the delay.
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = pages_.find(path);
            if (it != pages_.end()) {
                body = it->second.body;
                delayMs = it->second.delayMs;
                announced = it->second.announced;
                status = "200 OK";
            }
        }
        for (int waited = 0; waited < delayMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A body of 100 bytes with `announced` 500 promises 500 and then closes, so the client
        // sees a transfer cut short.
        const std::string head =
            "HTTP/1.0 " + status +
            "\r\nContent-Length: " + std::to_string(announced ? announced : body.size()) +
            "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        const std::string out = head + body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE,
            // which would end the test process.
            const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += std::size_t(n);
        }
        ::close(client);
    }
}

}  // namespace zw
