// A web server on 127.0.0.1 for the download tests, run in a thread of the
// test itself: it answers each request with the bytes given for its path
// (sent as they are, so that a test can send a body cut short or headers of
// its own), counts the requests and keeps the last User-Agent.  A TLS
// connection it can pass on to a TLS server, so that http:// and https://
// share one port.

#ifndef TESTING_TESTSERVER_H_
#define TESTING_TESTSERVER_H_

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class testserver {
 public:
  testserver();
  ~testserver();

  // The response to GET path, whole: status line, headers, body, sent
  // `delayms` after the request.  A path with no response gets 404; the
  // response "hang" is never answered.
  void answer(const std::string& path, const std::string& response, int delayms = 0);
  // Connections that open with a TLS handshake go to this port of 127.0.0.1.
  void relaytls(int port);
  int requests(const std::string& path);
  std::string lastagent();
  int port() const { return port_; }
  std::string url(const std::string& path) const;

  // A response of 200 with the body and its length, and any more headers
  // (each ending in CR LF).
  static std::string ok(const std::string& body, const std::string& headers = "");

 private:
  void serve();
  void handle(int connection);
  void relay(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  struct reply {
    std::string response;
    int delayms;
  };
  std::map<std::string, reply> responses_;
  std::atomic<int> tlsport_{0};
  std::map<std::string, int> counts_;
  std::string agent_;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
int closedport();

// Whether something listens on the port of 127.0.0.1.
bool listening(int port);

#endif  // TESTING_TESTSERVER_H_
