#pragma once
// Resource ids of the program.
#define IDS_APP_TITLE 57344
#define IDS_IDLE_MESSAGE 57345
