#pragma once
// A request in flight: an AsyncOperation that a routine can wait on
// (co_await engine::WaitFor(operation)), completed on the main thread when
// the client is polled. Its result is read only once it is done.

#include "engine/core/AsyncOperation.h"
#include "engine/net/HttpResult.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

class HttpOperation : public AsyncOperation {
public:
    const HttpResult& Result() const { return result_; }

    // An operation that is over before it began: a request that was never
    // sent ends with a network error saying why.
    static std::shared_ptr<HttpOperation> Failed(std::string error) {
        auto operation = std::make_shared<HttpOperation>();
        HttpResult result;
        result.outcome = eHttpOutcome::NetworkError;
        result.error = std::move(error);
        operation->Finish(std::move(result));
        return operation;
    }

    // Completes the operation with `result` and runs its callbacks: the
    // client does this on the thread that polls it.
    void Finish(HttpResult result) {
        result_ = std::move(result);
        Complete();
    }

private:
    HttpResult result_;
};

} // namespace engine
