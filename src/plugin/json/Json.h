// The whole JSON value model in one include.
#pragma once

#include "plugin/json/IToJson.h"
#include "plugin/json/JArray.h"
#include "plugin/json/JCollection.h"
#include "plugin/json/JObject.h"
#include "plugin/json/JToken.h"
#include "plugin/json/JType.h"
#include "plugin/json/JValue.h"
#include "plugin/json/JsonException.h"
