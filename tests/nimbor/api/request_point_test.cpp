#include <gtest/gtest.h>

#include "api_fixture.h"
#include "base/platform.h"

namespace nimbor::api::testing {
namespace {

// What the pick callback saw, and the application it asks, as a library's callback would.
struct CallbackLog {
    IApplication* app = nullptr;
    std::vector<int> codes;
    std::vector<model::Point> points;
    std::vector<int> objects;
    std::vector<bool> extraArgumentsNull;
};
CallbackLog callbackLog;

}  // namespace
}  // namespace nimbor::api::testing

// Exported from the test program, found by name like a library's pick callback.
DIMCHAIN_EXPORT_C int TestPickCallback(int code, void* x, void* y, void* a3, void* a4, void* a5) {
    auto& log = nimbor::api::testing::callbackLog;
    log.codes.push_back(code);
    const double px = *static_cast<double*>(x);
    const double py = *static_cast<double*>(y);
    log.points.push_back({px, py});
    log.extraArgumentsNull.push_back(a3 == nullptr && a4 == nullptr && a5 == nullptr);
    auto document = log.app->GetActiveDocument();
    const int object = document->FindObjectAt(px, py, document->GetPickRadius());
    log.objects.push_back(object);
    return object != 0 ? 1 : 0;
}

namespace nimbor::api::testing {
namespace {

class RequestPointTest : public ApiTest {
protected:
    RequestPointTest() {
        callbackLog = CallbackLog{};
        callbackLog.app = &app;
        segment = AddSegment(0, 0, 10, 0);
        self = dimchain::base::ProgramModule();
        request = NewParams<IRequestParams>(app);
        request->Init();
        request->SetPrompt("Укажите звено размерной цепи");
    }
    ~RequestPointTest() override { dimchain::base::UnloadModule(self); }
    int segment = 0;
    void* self = nullptr;
    std::unique_ptr<IRequestParams> request;
};

TEST_F(RequestPointTest, WithACallbackEveryPointGoesToItUntilTheInputEnds) {
    driver.QueuePoint(5, 0.5);
    driver.QueuePoint(50, 50);
    driver.QueueEnd();
    driver.QueuePoint(1, 1);  // belongs to a later input
    request->SetCallback("TestPickCallback", self, nullptr);
    double x = 0, y = 0;
    EXPECT_EQ(app.GetActiveDocument()->RequestPoint(*request, x, y, nullptr), 0);
    EXPECT_EQ(callbackLog.codes, (std::vector<int>{0, 0}));
    EXPECT_EQ(callbackLog.points, (std::vector<model::Point>{{5, 0.5}, {50, 50}}));
    EXPECT_EQ(callbackLog.objects, (std::vector<int>{segment, 0}));
    EXPECT_EQ(callbackLog.extraArgumentsNull, (std::vector<bool>{true, true}));
    EXPECT_EQ(driver.CallbackResults(), (std::vector<int>{1, 0}));
    EXPECT_EQ(driver.Prompts().front(), "Укажите звено размерной цепи");
    EXPECT_EQ(driver.PendingInput(), 1u);
}

TEST_F(RequestPointTest, WithoutACallbackEachCallReturnsOnePoint) {
    driver.QueuePoint(3, 4);
    driver.QueuePoint(-1, 2.5);
    double x = 0, y = 0;
    auto document = app.GetActiveDocument();
    ASSERT_NE(document->RequestPoint(*request, x, y, nullptr), 0);
    EXPECT_EQ((model::Point{x, y}), (model::Point{3, 4}));
    ASSERT_NE(document->RequestPoint(*request, x, y, nullptr), 0);
    EXPECT_EQ((model::Point{x, y}), (model::Point{-1, 2.5}));
    EXPECT_EQ(document->RequestPoint(*request, x, y, nullptr), 0) << "the input ran out";
    EXPECT_EQ((model::Point{x, y}), (model::Point{-1, 2.5})) << "untouched at the end";
    EXPECT_TRUE(callbackLog.codes.empty());
}

TEST_F(RequestPointTest, ACallbackThatCannotBeFoundIsReportedAndEndsTheInput) {
    driver.QueuePoint(5, 0);
    request->SetCallback("NoSuchCallback", self, nullptr);
    double x = 0, y = 0;
    EXPECT_EQ(app.GetActiveDocument()->RequestPoint(*request, x, y, nullptr), 0);
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kCallbackNotFound));
    EXPECT_EQ(messages, std::vector<std::string>{HostErrorMessage(HostError::kCallbackNotFound)});
    EXPECT_EQ(driver.PendingInput(), 1u) << "no point was taken";
}

TEST_F(RequestPointTest, WithoutADriverThereIsNoInput) {
    context.SetDriver(nullptr);
    double x = 0, y = 0;
    EXPECT_EQ(app.GetActiveDocument()->RequestPoint(*request, x, y, nullptr), 0);
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kNoPointInput));
}

}  // namespace
}  // namespace nimbor::api::testing
