// A folder that no layer lists.
