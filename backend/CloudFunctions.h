#pragma once

// /CloudScript/ExecuteFunction and the cloud functions the game calls by
// name. Each function acts for the caller (the player of the entity token)
// only: no player id in a parameter is trusted.
//
// Request: FunctionName!, FunctionParameter? (any JSON), Entity? ({Id, Type},
// when given the caller's own). Answer: FunctionName, FunctionResult (absent
// when the function returns nothing or the result is too large),
// FunctionResultSize, FunctionResultTooLarge, ExecutionTimeMilliseconds. A
// function's refusal is the error envelope (NotAuthorized, InvalidParams,
// NotAcceptable, Conflict); an unknown name is CloudScriptNotFound.

#include "backend/Call.h"

namespace backend {

ordered_json ExecuteFunction(Call& call);

} // namespace backend
