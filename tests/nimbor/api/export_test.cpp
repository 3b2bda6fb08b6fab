// The automation library loaded the way a library reaches it: loaded by path and its one export.
#include <gtest/gtest.h>

#include <string>

#include "base/platform.h"
#include "host/nimbor_api.h"
#include "nimbor/api/host_control.h"

namespace nimbor {
namespace {

class AutomationLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = std::string(DIMCHAIN_RUNTIME_DIR) + "/" + kAutomationLibraryName;
        handle = dimchain::base::LoadModule(path);
        ASSERT_NE(handle, nullptr) << dimchain::base::LastModuleError();
        create = reinterpret_cast<CreateNimborObjectFn>(
            dimchain::base::FindSymbol(handle, kCreateNimborObjectExport));
        ASSERT_NE(create, nullptr);
    }
    void TearDown() override {
        if (handle != nullptr) {
            dimchain::base::UnloadModule(handle);
        }
    }
    void* handle = nullptr;
    CreateNimborObjectFn create = nullptr;
};

TEST_F(AutomationLibrary, GivesTheOneApplicationObjectOfTheProcess) {
    IApplication* app = create();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(create(), app);
    // A library loads the automation library, takes the object and closes its handle again.
    dimchain::base::UnloadModule(handle);
    handle = nullptr;
    SetUp();
    EXPECT_EQ(create(), app) << "still the same object after the library was closed";
    EXPECT_EQ(app->GetActiveDocument(), nullptr);
    EXPECT_NE(dynamic_cast<api::IHostControl*>(app), nullptr) << "the program's side of it";
}

TEST_F(AutomationLibrary, AnswersToleranceFieldsFromTheIsoTables) {
    IApplication* app = create();
    double upper = 0, lower = 0;
    ASSERT_NE(app->GetToleranceDeviations("H7", 20, upper, lower, 1), 0);
    EXPECT_NEAR(upper, 0.021, 1e-12);
    EXPECT_NEAR(lower, 0.0, 1e-12);
    ASSERT_NE(app->GetToleranceDeviations("f7", 20, upper, lower, 1), 0);
    EXPECT_NEAR(upper, -0.020, 1e-12);
    EXPECT_NEAR(lower, -0.041, 1e-12);
    app->ResetHostError();
    EXPECT_EQ(app->GetToleranceDeviations("Q7", 20, upper, lower, 1), 0);
    EXPECT_NE(app->GetHostError(), 0);
}

TEST_F(AutomationLibrary, FailuresThrowTheContractsExceptionAcrossTheBoundary) {
    IApplication* app = create();
    EXPECT_THROW(app->GetParamStruct(9999), HostCallError);
    EXPECT_THROW(app->CreateDynamicArray(1), HostCallError);
}

}  // namespace
}  // namespace nimbor
