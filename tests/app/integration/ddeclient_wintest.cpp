// The DDE client against a server in this process (its own thread): the
// preview's exchange arrives in order, and a link nobody answers fails in
// bounded time.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddeml.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/integration/browserpreview.h"
#include "app/integration/ddeclient_win.h"

using namespace vellumo;

namespace {

// A server of one service that answers every topic and request with "ok".
class TTestServer {
public:
    // Runs the DDE server on its own thread, because DDEML calls back through the message loop of
    // the thread that called DdeInitializeA. The constructor blocks until the service name is
    // registered, so a client that connects right after construction finds it.
    explicit TTestServer(const char* service)
    {
        // Manual-reset event, unsignalled at first; the server thread sets it once it is
        // registered. The wait below gives up after 10 seconds, so a server that never gets ready
        // cannot hang the test.
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, service, ready] {
            // The DDEML callback gets no user pointer, so it reaches the server through this
            // static; only one server can exist at a time.
            self_ = this;
            DdeInitializeA(&inst_, Callback, APPCLASS_STANDARD, 0);
            HSZ name = DdeCreateStringHandleA(inst_, service, CP_WINANSI);
            DdeNameService(inst_, name, nullptr, DNS_REGISTER);
            // The thread id is stored before the event is set, so the destructor always has a
            // valid target for WM_QUIT.
            threadId_ = GetCurrentThreadId();
            SetEvent(ready);
            MSG m;
            while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
            // Runs only after WM_QUIT ends the loop, so the service is unregistered and the
            // instance freed on the thread that created them.
            DdeNameService(inst_, name, nullptr, DNS_UNREGISTER);
            DdeFreeStringHandle(inst_, name);
            DdeUninitialize(inst_);
        });
        WaitForSingleObject(ready, 10000);
        CloseHandle(ready);
    }
    ~TTestServer()
    {
        // WM_QUIT makes GetMessageA return 0 and end the loop; the join then waits for the cleanup
        // that follows it.
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        // Cleared only after the join, once no callback can run on the server thread any more.
        self_ = nullptr;
    }
    std::vector<std::string> Log()
    {
        // The callback appends from the server thread while the test thread reads, so both sides
        // take the mutex; the log is returned as a copy.
        std::lock_guard<std::mutex> lock(mutex_);
        return log_;
    }

private:
    static std::string Text(HSZ h)
    {
        char buf[512] = {};
        // Fills a zero-initialised 512-byte buffer; a longer string is cut but still ends in a
        // zero.
        DdeQueryStringA(self_->inst_, h, buf, sizeof buf, CP_WINANSI);
        return buf;
    }
    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA, ULONG_PTR, ULONG_PTR)
    {
        switch (type) {
        // Every connect is accepted whatever its topic, and the topic is logged so the test can
        // check the order of the conversations.
        case XTYP_CONNECT: {
            std::lock_guard<std::mutex> lock(self_->mutex_);
            self_->log_.push_back("topic " + Text(topic));
            return reinterpret_cast<HDDEDATA>(TRUE);
        }
        case XTYP_REQUEST: {
            {
                std::lock_guard<std::mutex> lock(self_->mutex_);
                self_->log_.push_back("item " + Text(item));
            }
            static const char ok[] = "ok";
            // sizeof ok is 3, so the data carries the terminating zero along with the two letters.
            return DdeCreateDataHandle(self_->inst_, reinterpret_cast<LPBYTE>(const_cast<char*>(ok)), sizeof ok, 0, item,
                                       CF_TEXT, 0);
        }
        default: return nullptr;
        }
    }
    static inline TTestServer* self_ = nullptr;
    std::thread thread_;
    DWORD inst_ = 0, threadId_ = 0;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

TEST(DdeClient, ThePreviewsExchangeReachesARunningServerInOrder)
{
    TTestServer server("Iexplore");
    TDdeClientConv conv;
    const std::string file = "C:\\\x95\x5C\\a.html";
    ASSERT_TRUE(OpenOverDde(TPreviewBrowser::First, "C:\\x.exe", file, conv));
    EXPECT_EQ(conv.LastData(), "ok");
    // Each conversation logs its topic when it connects, then its one request item, so the vector
    // shows the exact order the server saw.
    EXPECT_EQ(server.Log(), (std::vector<std::string>{"topic WWW_OpenURL", "item \"file:" + file + "\",,-1,,,,,",
                                                      "topic WWW_Activate", "item 0xFFFFFFFF,0x0"}));
}

TEST(DdeClient, ALinkNobodyAnswersFailsInBoundedTime)
{
    TDdeClientConv conv;
    // No server is registered under this name, so the connect fails; a request on a conversation
    // that never connected fails as well.
    EXPECT_FALSE(conv.SetLink("VellumoNoSuchService", "WWW_OpenURL"));
    EXPECT_FALSE(conv.RequestData("x"));
    // A service program that cannot start is tried once, then the link
    // fails without the wait for a started program to answer.
    conv.SetServiceApplication("\"c:\\no\\such\\program\" -nohome");
    // The two links together must take less than half of kStartWaitMs, so neither of them can have
    // waited for a started program to answer.
    const DWORD start = GetTickCount();
    EXPECT_FALSE(conv.SetLink("VellumoNoSuchService", "WWW_OpenURL"));
    EXPECT_FALSE(conv.SetLink("VellumoNoSuchService", "WWW_Activate"));
    EXPECT_LT(GetTickCount() - start, TDdeClientConv::kStartWaitMs / 2);
}

} // namespace
