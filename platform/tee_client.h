// The platform's client of the trusted execution environment, after the GlobalPlatform TEE Client API.
#pragma once

#include "platform/types.h"

using TEEC_Result = uint32_t;

constexpr TEEC_Result TEEC_ERROR_BAD_STATE = 0xFFFF0007;

// Where a result comes from, when it is not the trusted application's own.
constexpr uint32_t TEEC_ORIGIN_API = 1;
constexpr uint32_t TEEC_ORIGIN_COMMS = 2;
constexpr uint32_t TEEC_ORIGIN_TEE = 3;

constexpr uint32_t TEEC_NONE = 0;
constexpr uint32_t TEEC_VALUE_INPUT = 1;
constexpr uint32_t TEEC_VALUE_OUTPUT = 2;
constexpr uint32_t TEEC_MEMREF_TEMP_INPUT = 5;
constexpr uint32_t TEEC_MEMREF_TEMP_OUTPUT = 6;

constexpr uint32_t TEEC_PARAM_TYPES(uint32_t first, uint32_t second = TEEC_NONE, uint32_t third = TEEC_NONE,
                                    uint32_t fourth = TEEC_NONE)
{
    return first | second << 4 | third << 8 | fourth << 12;
}

struct TEEC_UUID {
    uint32_t timeLow;
    uint16_t timeMid;
    uint16_t timeHiAndVersion;
    uint8_t clockSeqAndNode[8];
};
static_assert(sizeof(TEEC_UUID) == 16);

struct TEEC_Context {
    uint64_t opaque0;
    const char* image_path;  // this platform's addition: where the trusted application is loaded from
    uint64_t opaque1[9];
};
static_assert(sizeof(TEEC_Context) == 88 && offsetof(TEEC_Context, image_path) == 8);

struct TEEC_Session {
    uint64_t opaque[6];
};
static_assert(sizeof(TEEC_Session) == 48);

struct TEEC_TempMemoryReference {
    void* buffer;
    size_t size;
};

struct TEEC_RegisteredMemoryReference {
    void* parent;
    size_t size;
    size_t offset;
};

struct TEEC_Value {
    uint32_t a;
    uint32_t b;
};

union TEEC_Parameter {
    TEEC_RegisteredMemoryReference memref;  // the widest comes first, so that {} zeroes all of it
    TEEC_TempMemoryReference tmpref;
    TEEC_Value value;
};
static_assert(sizeof(TEEC_Parameter) == 24);

struct TEEC_Operation {
    uint32_t started;
    uint32_t paramTypes;
    TEEC_Parameter params[4];
    uint64_t opaque[8];  // zeroed, for the client's own use
};
static_assert(offsetof(TEEC_Operation, params) == 8 && offsetof(TEEC_Operation, opaque) == 104);

extern "C" {

TEEC_Result TEEC_InitializeContext(const char* name, TEEC_Context* context);
TEEC_Result TEEC_OpenSession(TEEC_Context* context, TEEC_Session* session, const TEEC_UUID* destination,
                             uint32_t connection_method, const void* connection_data, TEEC_Operation* operation,
                             uint32_t* origin);
TEEC_Result TEEC_InvokeCommand(TEEC_Session* session, uint32_t command, TEEC_Operation* operation, uint32_t* origin);
void TEEC_CloseSession(TEEC_Session* session);
void TEEC_FinalizeContext(TEEC_Context* context);
}
