-- The parameter description database (zyl.db): names, descriptions, ranges
-- and factory values of the controller's I and M variables, in English and in
-- Chinese. The build runs this file through the sqlite3 shell into zyl.db
-- beside the executables, and vek-sim takes its factory values from the ivar
-- rows below, so both always agree.
--
-- type of I rows: 1 global, 2 per motor (x stands for the motor number),
-- 3 per coordinate system (n in the name and N in the description stand for
-- its number). type of M rows: 2 per motor (x), 3 general inputs, 4 general
-- outputs. The general I/O words are numbered from M5000 and M6000, clear of
-- the per-motor M{motor}{item} names of motors 1 to 32.
-- Range: "E" then values separated by ";" (each begins with the value it
-- writes), or "V[low,high]"; anything else means no range.
--
-- Keep one ivar row per line, beginning "('name', type, 'default'": the
-- build reads the factory values for vek-sim out of these lines.

BEGIN TRANSACTION;

CREATE TABLE I_English (Item TEXT, Mean TEXT, Range TEXT, DefaultValue TEXT, type INTEGER);
CREATE TABLE "I" ("设置项" TEXT, "含义" TEXT, "取值范围" TEXT, "默认值" TEXT, type INTEGER);
CREATE TABLE M_English (Item TEXT, Mean TEXT, type INTEGER);
CREATE TABLE "M" ("设置项" TEXT, "含义" TEXT, type INTEGER);

CREATE TEMP TABLE ivar (item TEXT, type INTEGER, def TEXT, range_en TEXT, range_zh TEXT, mean_en TEXT, mean_zh TEXT);
CREATE TEMP TABLE mvar (item TEXT, type INTEGER, mean_en TEXT, mean_zh TEXT);

-- Global settings
INSERT INTO ivar VALUES
('I00', 1, '0', 'E0-Run the PLC library only when started from the PC;1-Start the PLC library at power-up', 'E0-仅由上位机启动PLC库;1-上电自动启动PLC库', 'PLC library start at power-up', 'PLC库上电启动方式'),
('I01', 1, '4', 'E0-9600 baud;1-19200 baud;2-38400 baud;3-57600 baud;4-115200 baud', 'E0-9600波特;1-19200波特;2-38400波特;3-57600波特;4-115200波特', 'Baud rate of the RS232 serial line', 'RS232串口波特率'),
('I02', 1, '5000', 'V[0,65535]', 'V[0,65535]', 'TCP/IP port of the controller', '控制器TCP/IP端口号'),
('I03', 1, '1000', 'V[125,10000]', 'V[125,10000]', 'Servo period in microseconds', '伺服周期（微秒）'),
('I04', 1, '0', 'V[0,255]', 'V[0,255]', 'Card number on the PCIE bus', 'PCIE总线上的板卡号'),
('I05', 1, '0', 'V[0,100000]', 'V[0,100000]', 'Debug log: interval between motion records in ms (0: no motion records)', '调试日志：运动记录间隔（毫秒，0为不记录）'),
('I06', 1, '0', 'V[0,1000000]', 'V[0,1000000]', 'Debug log: largest number of records kept (0: no limit on key logs only)', '调试日志：保留的最大记录条数（0为仅关键日志）'),
('I07', 1, '1', 'E0-Key events are not logged;1-Key events are logged', 'E0-不记录关键事件;1-记录关键事件', 'Debug log: key event records', '调试日志：关键事件记录'),
('I08', 1, '0', 'E0-Commands are not logged;1-Every command is logged', 'E0-不记录命令;1-记录每条命令', 'Debug log: command records', '调试日志：命令记录'),
('I10', 1, '8', 'V[1,32]', 'V[1,32]', 'Number of motors in use', '使用的电机数量'),
('I11', 1, '1', 'V[1,16]', 'V[1,16]', 'Number of coordinate systems in use', '使用的坐标系数量'),
('I12', 1, '100', 'V[1,1000]', 'V[1,1000]', 'PLC scan period in ms', 'PLC扫描周期（毫秒）'),
('I14', 1, '0', 'E0-No program runs at power-up;1-Motion program 1 runs at power-up', 'E0-上电不运行程序;1-上电运行1号运动程序', 'Motion program start at power-up', '运动程序上电启动'),
('I15', 1, '0', 'V[0,1]', 'V[0,1]', 'Degrees (0) or radians (1) for trigonometric functions', '三角函数角度单位：0度，1弧度'),
('I20', 1, '0', 'E0-Stop all motors;1-Stop the faulty motor only;2-Stop the motors of its coordinate system', 'E0-停止所有电机;1-仅停止故障电机;2-停止所在坐标系的电机', 'Reaction to a following error fault', '跟随误差故障的处理方式'),
('I21', 1, '0', 'E0-Stop at the limit;1-Stop all motors at any limit', 'E0-仅停止该电机;1-任一限位停止所有电机', 'Reaction to a hardware limit', '硬限位触发的处理方式'),
('I25', 1, '0', 'E0-mm/s;1-mm/min', 'E0-毫米/秒;1-毫米/分', 'Unit of programmed speeds', '编程速度的单位'),
('I26', 1, '1', 'E0-Look-ahead off;1-Look-ahead on', 'E0-关闭前瞻;1-开启前瞻', 'Path look-ahead of the streamed buffer', '流缓冲区路径前瞻'),
('I27', 1, '0', 'E0-Arcs by centre (IJK);1-Arcs by radius (R)', 'E0-圆弧以圆心(IJK)编程;1-圆弧以半径(R)编程', 'Arc programming form', '圆弧编程方式'),
('I28', 1, '200', 'V[1,10000]', 'V[1,10000]', 'Number of look-ahead segments', '前瞻段数'),
('I30', 1, '0', 'E0-No extended I/O board;1-One extended I/O board;2-Two extended I/O boards', 'E0-无扩展IO板;1-一块扩展IO板;2-两块扩展IO板', 'Extended I/O boards fitted', '安装的扩展IO板'),
('I50', 1, '0', 'V[0,32]', 'V[0,32]', 'Motor of the analog height sensor (0: none)', '模拟调高传感器对应电机（0为无）'),
('I51', 1, '0', 'E0-Axis compensation tables off;1-Axis compensation tables on', 'E0-关闭轴补偿表;1-开启轴补偿表', 'Axis compensation tables (interferometer)', '轴补偿表（激光干涉仪）');

-- Per motor
INSERT INTO ivar VALUES
('Ix00', 2, '1', 'E0-Motor not used;1-Motor used', 'E0-不使用电机;1-使用电机', 'Use motor', '电机使能'),
('Ix01', 2, '0', 'V[0,32]', 'V[0,32]', 'Output channel of the motor (0: its own number)', '电机输出通道（0为本电机号）'),
('Ix02', 2, '0', 'E0-Pid closed-loop control;1-Pulse output;2-Analog galvanometer X;3-Analog galvanometer Y;4-Digital galvanometer X;5-Digital galvanometer Y;6-COE-CSP Mode', 'E0-PID闭环控制;1-脉冲输出;2-模拟振镜X;3-模拟振镜Y;4-数字振镜X;5-数字振镜Y;6-COE-CSP模式', 'Motor control mode', '电机控制模式'),
('Ix03', 2, '0', 'E0-Pulse direction mode + positive;1-Pulse direction mode + negative direction;2-Double-dual pulse mode + positive;3-Double-dual pulse mode + negative direction', 'E0-脉冲+方向，正向;1-脉冲+方向，负向;2-双脉冲，正向;3-双脉冲，负向', 'Pulse output mode (control mode 1)', '脉冲输出方式（控制模式1）'),
('Ix04', 2, '0', 'E0-Quadrature A/B, times 4;1-Pulse and direction;2-Up/down count;3-No encoder', 'E0-A/B正交，4倍频;1-脉冲+方向;2-正反计数;3-无编码器', 'Encoder input type', '编码器输入类型'),
('Ix05', 2, '0', 'E0-Encoder;1-Commanded position (open loop);2-Absolute encoder of the drive', 'E0-编码器;1-指令位置（开环）;2-驱动器绝对值编码器', 'Position feedback source', '位置反馈来源'),
('Ix06', 2, '0', 'E0-Controller homes the motor;1-Drive homes the motor (COE-CSP mode)', 'E0-控制器回零;1-驱动器回零（COE-CSP模式）', 'Homing performed by', '回零执行者'),
('Ix07', 2, '10000', 'V[1,100000000]', 'V[1,100000000]', 'Encoder counts per revolution', '编码器每转脉冲数'),
('Ix08', 2, '500', 'V[0,60000]', 'V[0,60000]', 'Start pulse frequency in Hz', '起始脉冲频率（Hz）'),
('Ix09', 2, '60000', 'V[500,60000]', 'V[500,60000]', 'Maximum pulse frequency in Hz, not below the start frequency', '最大脉冲频率（Hz），不低于起始频率'),
('Ix10', 2, '0', 'V[-2147483648,2147483647]', 'V[-2147483648,2147483647]', 'Home offset in counts', '原点偏移（脉冲）'),
('Ix11', 2, '10', 'V[0,100000]', 'V[0,100000]', 'In-position band in counts', '到位带宽（脉冲）'),
('Ix12', 2, '0', 'V[0,2147483647]', 'V[0,2147483647]', 'Gantry: largest position difference to the follow axis in counts (0: not checked)', '龙门：与从轴的最大位置偏差（脉冲，0为不检查）'),
('Ix13', 2, '0', 'V[-2147483648,2147483647]', 'V[-2147483648,2147483647]', 'Positive software limit in counts', '正向软限位（脉冲）'),
('Ix14', 2, '0', 'V[-2147483648,2147483647]', 'V[-2147483648,2147483647]', 'Negative software limit in counts', '负向软限位（脉冲）'),
('Ix15', 2, '10000', 'V[0,100000000]', 'V[0,100000000]', 'Emergency stop deceleration in mm/s^2', '急停减速度（mm/s^2）'),
('Ix16', 2, '0', 'E0-Not a gantry axis;1-Gantry principal axis;2-Gantry follow axis', 'E0-非龙门轴;1-龙门主轴;2-龙门从轴', 'Gantry role', '龙门角色'),
('Ix17', 2, '0', 'V[0,32]', 'V[0,32]', 'Gantry partner motor number', '龙门配对电机号'),
('Ix18', 2, '0', 'E0-Home switch;1-Home switch, then index pulse;2-Index pulse only;3-Negative limit as home', 'E0-原点开关;1-原点开关后找Z脉冲;2-仅Z脉冲;3-负限位作原点', 'Homing method', '回零方式'),
('Ix19', 2, '0', 'V[-2147483648,2147483647]', 'V[-2147483648,2147483647]', 'Gantry: null offset of the follow axis in counts', '龙门：从轴零点偏移（脉冲）'),
('Ix20', 2, '0', 'E0-Follow axis correction off;1-Follow axis correction on', 'E0-关闭从轴纠偏;1-开启从轴纠偏', 'Gantry follow axis correction', '龙门从轴纠偏'),
('Ix21', 2, '100', 'V[0,100000]', 'V[0,100000]', 'Acceleration time in ms', '加速时间（毫秒）'),
('Ix22', 2, '100', 'V[0,100000]', 'V[0,100000]', 'Deceleration time in ms', '减速时间（毫秒）'),
('Ix23', 2, '0', 'V[0,10000]', 'V[0,10000]', 'S-curve time in ms', 'S曲线时间（毫秒）'),
('Ix24', 2, '100', 'V[0,100000]', 'V[0,100000]', 'Target velocity in mm/s (jog and move speed)', '目标速度（mm/s，点动和运动速度）'),
('Ix25', 2, '20', 'V[0,100000]', 'V[0,100000]', 'Homing velocity in mm/s', '回零速度（mm/s）'),
('Ix26', 2, '0', 'E0-nothing inverted;1-limit and home;2-positive limit;3-limit and home + positive limit;4-negative limit;5-limit and home + negative limit;6-positive limit + negative limit;7-limit and home + positive limit + negative limit;8-home;9-limit and home + home;10-positive limit + home;11-limit and home + positive limit + home;12-negative limit + home;13-limit and home + negative limit + home;14-positive limit + negative limit + home;15-limit and home + positive limit + negative limit + home;16-driver alarm;17-limit and home + driver alarm;18-positive limit + driver alarm;19-limit and home + positive limit + driver alarm;20-negative limit + driver alarm;21-limit and home + negative limit + driver alarm;22-positive limit + negative limit + driver alarm;23-limit and home + positive limit + negative limit + driver alarm;24-home + driver alarm;25-limit and home + home + driver alarm;26-positive limit + home + driver alarm;27-limit and home + positive limit + home + driver alarm;28-negative limit + home + driver alarm;29-limit and home + negative limit + home + driver alarm;30-positive limit + negative limit + home + driver alarm;31-limit and home + positive limit + negative limit + home + driver alarm;32-driver ready;33-limit and home + driver ready;34-positive limit + driver ready;35-limit and home + positive limit + driver ready;36-negative limit + driver ready;37-limit and home + negative limit + driver ready;38-positive limit + negative limit + driver ready;39-limit and home + positive limit + negative limit + driver ready;40-home + driver ready;41-limit and home + home + driver ready;42-positive limit + home + driver ready;43-limit and home + positive limit + home + driver ready;44-negative limit + home + driver ready;45-limit and home + negative limit + home + driver ready;46-positive limit + negative limit + home + driver ready;47-limit and home + positive limit + negative limit + home + driver ready;48-driver alarm + driver ready;49-limit and home + driver alarm + driver ready;50-positive limit + driver alarm + driver ready;51-limit and home + positive limit + driver alarm + driver ready;52-negative limit + driver alarm + driver ready;53-limit and home + negative limit + driver alarm + driver ready;54-positive limit + negative limit + driver alarm + driver ready;55-limit and home + positive limit + negative limit + driver alarm + driver ready;56-home + driver alarm + driver ready;57-limit and home + home + driver alarm + driver ready;58-positive limit + home + driver alarm + driver ready;59-limit and home + positive limit + home + driver alarm + driver ready;60-negative limit + home + driver alarm + driver ready;61-limit and home + negative limit + home + driver alarm + driver ready;62-positive limit + negative limit + home + driver alarm + driver ready;63-limit and home + positive limit + negative limit + home + driver alarm + driver ready', 'E0-不取反;1-限位和原点;2-正限位;3-限位和原点+正限位;4-负限位;5-限位和原点+负限位;6-正限位+负限位;7-限位和原点+正限位+负限位;8-原点;9-限位和原点+原点;10-正限位+原点;11-限位和原点+正限位+原点;12-负限位+原点;13-限位和原点+负限位+原点;14-正限位+负限位+原点;15-限位和原点+正限位+负限位+原点;16-驱动器报警;17-限位和原点+驱动器报警;18-正限位+驱动器报警;19-限位和原点+正限位+驱动器报警;20-负限位+驱动器报警;21-限位和原点+负限位+驱动器报警;22-正限位+负限位+驱动器报警;23-限位和原点+正限位+负限位+驱动器报警;24-原点+驱动器报警;25-限位和原点+原点+驱动器报警;26-正限位+原点+驱动器报警;27-限位和原点+正限位+原点+驱动器报警;28-负限位+原点+驱动器报警;29-限位和原点+负限位+原点+驱动器报警;30-正限位+负限位+原点+驱动器报警;31-限位和原点+正限位+负限位+原点+驱动器报警;32-驱动器就绪;33-限位和原点+驱动器就绪;34-正限位+驱动器就绪;35-限位和原点+正限位+驱动器就绪;36-负限位+驱动器就绪;37-限位和原点+负限位+驱动器就绪;38-正限位+负限位+驱动器就绪;39-限位和原点+正限位+负限位+驱动器就绪;40-原点+驱动器就绪;41-限位和原点+原点+驱动器就绪;42-正限位+原点+驱动器就绪;43-限位和原点+正限位+原点+驱动器就绪;44-负限位+原点+驱动器就绪;45-限位和原点+负限位+原点+驱动器就绪;46-正限位+负限位+原点+驱动器就绪;47-限位和原点+正限位+负限位+原点+驱动器就绪;48-驱动器报警+驱动器就绪;49-限位和原点+驱动器报警+驱动器就绪;50-正限位+驱动器报警+驱动器就绪;51-限位和原点+正限位+驱动器报警+驱动器就绪;52-负限位+驱动器报警+驱动器就绪;53-限位和原点+负限位+驱动器报警+驱动器就绪;54-正限位+负限位+驱动器报警+驱动器就绪;55-限位和原点+正限位+负限位+驱动器报警+驱动器就绪;56-原点+驱动器报警+驱动器就绪;57-限位和原点+原点+驱动器报警+驱动器就绪;58-正限位+原点+驱动器报警+驱动器就绪;59-限位和原点+正限位+原点+驱动器报警+驱动器就绪;60-负限位+原点+驱动器报警+驱动器就绪;61-限位和原点+负限位+原点+驱动器报警+驱动器就绪;62-正限位+负限位+原点+驱动器报警+驱动器就绪;63-限位和原点+正限位+负限位+原点+驱动器报警+驱动器就绪', 'Input inversion: bit 0 limit and home, bit 1 positive limit, bit 2 negative limit, bit 3 home, bit 4 driver alarm, bit 5 driver ready', '输入取反：位0限位和原点，位1正限位，位2负限位，位3原点，位4驱动器报警，位5驱动器就绪'),
('Ix27', 2, '0', 'E0-Both hardware limits on;1-Positive limit off;2-Negative limit off;3-Both hardware limits off', 'E0-正负硬限位均开启;1-关闭正限位;2-关闭负限位;3-正负硬限位均关闭', 'Hardware limits', '硬限位开关'),
('Ix28', 2, '0', 'E0-Software limits off;1-Software limits on', 'E0-关闭软限位;1-开启软限位', 'Software limits', '软限位'),
('Ix29', 2, '10', 'V[0,100000]', 'V[0,100000]', 'Jog step length in counts', '点动步长（脉冲）'),
('Ix30', 2, '2000', 'V[0,32767]', 'V[0,32767]', 'Proportional factor', '比例增益'),
('Ix31', 2, '0', 'V[0,32767]', 'V[0,32767]', 'Differential factor', '微分增益'),
('Ix32', 2, '0', 'V[0,32767]', 'V[0,32767]', 'Velocity feedforward', '速度前馈'),
('Ix33', 2, '0', 'V[0,32767]', 'V[0,32767]', 'Integrating factor', '积分增益'),
('Ix34', 2, '0', 'E0-Integrate always;1-Integrate only while standing', 'E0-始终积分;1-仅静止时积分', 'Integral pattern', '积分模式'),
('Ix35', 2, '0', 'V[0,32767]', 'V[0,32767]', 'Acceleration feedforward', '加速度前馈'),
('Ix36', 2, '0', 'E0-Driver alarm ignored;1-Driver alarm stops the motor', 'E0-忽略驱动器报警;1-驱动器报警时停止电机', 'Driver alarm input', '驱动器报警输入'),
('Ix37', 2, '0', 'E0-Driver ready not checked;1-Driver ready checked before enabling', 'E0-不检查驱动器就绪;1-使能前检查驱动器就绪', 'Driver ready input', '驱动器就绪输入'),
('Ix38', 2, '0', 'V[0,1000]', 'V[0,1000]', 'Dead band in counts', '死区（脉冲）'),
('Ix39', 2, '0', 'E0-Decelerate at a limit;1-Stop at once at a limit', 'E0-限位时减速停止;1-限位时立即停止', 'Stop at a limit', '限位停止方式'),
('Ix40', 2, '0', 'E0-No brake;1-Brake output controlled with the enable', 'E0-无抱闸;1-抱闸输出随使能控制', 'Brake output', '抱闸输出'),
('Ix41', 2, '100', 'V[0,10000]', 'V[0,10000]', 'Brake release delay in ms', '抱闸释放延时（毫秒）'),
('Ix42', 2, '100', 'V[0,10000]', 'V[0,10000]', 'Brake engage delay in ms', '抱闸吸合延时（毫秒）'),
('Ix43', 2, '0', 'V[0,10000]', 'V[0,10000]', 'Delay from enable to motion in ms', '使能到运动的延时（毫秒）'),
('Ix44', 2, '0', 'V[0,100000]', 'V[0,100000]', 'Backlash in counts', '反向间隙（脉冲）'),
('Ix45', 2, '10', 'V[0,10000]', 'V[0,10000]', 'Backlash take-up rate in counts per servo period', '反向间隙补偿速率（脉冲/伺服周期）'),
('Ix46', 2, '5', 'V[0,100000]', 'V[0,100000]', 'Homing creep velocity in mm/s', '回零爬行速度（mm/s）'),
('Ix47', 2, '100', 'V[0,100000]', 'V[0,100000]', 'Homing acceleration time in ms', '回零加速时间（毫秒）'),
('Ix48', 2, '1000', 'V[0,100000]', 'V[0,100000]', 'Maximum velocity in mm/s', '最大速度（mm/s）'),
('Ix49', 2, '10000', 'V[0,100000000]', 'V[0,100000000]', 'Maximum acceleration in mm/s^2', '最大加速度（mm/s^2）'),
('Ix50', 2, '0', 'V[0,255]', 'V[0,255]', 'Velocity filter in servo periods', '速度滤波（伺服周期）'),
('Ix51', 2, '0', 'V[0,255]', 'V[0,255]', 'Command position filter in servo periods', '指令位置滤波（伺服周期）'),
('Ix52', 2, '0', 'V[-32768,32767]', 'V[-32768,32767]', 'Analog output offset', '模拟输出零偏'),
('Ix53', 2, '0', 'V[0,7]', 'V[0,7]', 'Encoder input filter', '编码器输入滤波'),
('Ix54', 2, '0', 'V[0,2147483647]', 'V[0,2147483647]', 'Following error warning limit in counts (0: no warning)', '跟随误差警告值（脉冲，0为不警告）'),
('Ix55', 2, '0', 'V[0,35]', 'V[0,35]', 'Drive homing: homing method of the drive', '驱动器回零：回零方式'),
('Ix56', 2, '0', 'V[0,2147483647]', 'V[0,2147483647]', 'Drive homing: first speed in counts/s', '驱动器回零：第一速度（脉冲/秒）'),
('Ix57', 2, '0', 'V[0,2147483647]', 'V[0,2147483647]', 'Drive homing: second speed in counts/s', '驱动器回零：第二速度（脉冲/秒）'),
('Ix58', 2, '0', 'V[0,2147483647]', 'V[0,2147483647]', 'Drive homing: acceleration in counts/s^2', '驱动器回零：加速度（脉冲/秒^2）'),
('Ix59', 2, '0', 'V[-2147483648,2147483647]', 'V[-2147483648,2147483647]', 'Drive homing: zero offset in counts', '驱动器回零：零点偏移（脉冲）'),
('Ix60', 2, '1', 'V[1,255]', 'V[1,255]', 'Servo period divider of the motor', '电机伺服周期分频'),
('Ix61', 2, '0', 'V[0,100000]', 'V[0,100000]', 'Position compensation table length (0: no table)', '位置补偿表长度（0为无）'),
('Ix62', 2, '0', 'V[-2147483648,2147483647]', 'V[-2147483648,2147483647]', 'Position compensation table start in counts', '位置补偿表起点（脉冲）'),
('Ix63', 2, '10000', 'V[0,8388607]', 'V[0,8388607]', 'Max integral', '最大积分'),
('Ix64', 2, '0', 'V[0,100000]', 'V[0,100000]', 'Position compensation table spacing in counts', '位置补偿表间距（脉冲）'),
('Ix65', 2, '0', 'V[0,32]', 'V[0,32]', 'Motor whose position drives the compensation table (0: this motor)', '驱动补偿表的电机（0为本电机）'),
('Ix66', 2, '0', 'V[0,10000]', 'V[0,10000]', 'Settling time before in position in ms', '到位前稳定时间（毫秒）'),
('Ix67', 2, '32000', 'V[0,2147483647]', 'V[0,2147483647]', 'Max follow error in counts (0: not checked)', '最大跟随误差（脉冲，0为不检查）'),
('Ix68', 2, '0', 'V[0,32767]', 'V[0,32767]', 'Friction feedforward', '摩擦前馈'),
('Ix69', 2, '32767', 'V[0,32767]', 'V[0,32767]', 'Max ADC restriction (largest analog output)', '最大模拟输出限制'),
('I70x0', 2, '0', 'E0-Encoder as wired;1-Virtual encoder;14-Encoder direction flip;15-Virtual encoder and direction flip', 'E0-编码器按接线;1-虚拟编码器;14-编码器方向取反;15-虚拟编码器且方向取反', 'Encoder options', '编码器选项');

-- Per coordinate system (listed in this order)
INSERT INTO ivar VALUES
('I5n83', 3, '100', 'V[0,200]', 'V[0,200]', 'Feed rate override of coordinate system N in percent', '坐标系N进给倍率（百分比）'),
('I5n84', 3, '100', 'V[0,100000]', 'V[0,100000]', 'Target speed of coordinate system N in mm/s', '坐标系N目标速度（mm/s）'),
('I5n85', 3, '1', 'V[0,100000]', 'V[0,100000]', 'Max microsegment length of coordinate system N in mm', '坐标系N最大微段长度（mm）'),
('I5n86', 3, '1000', 'V[0,100000000]', 'V[0,100000000]', 'Transition acceleration of coordinate system N in mm/s^2', '坐标系N过渡加速度（mm/s^2）'),
('I5n87', 3, '10000', 'V[0,100000000]', 'V[0,100000000]', 'Max acceleration of coordinate system N in mm/s^2', '坐标系N最大加速度（mm/s^2）'),
('I5n88', 3, '0.5', 'V[0,3.141592]', 'V[0,3.141592]', 'Max direction angle of coordinate system N in radians (larger corners stop)', '坐标系N最大方向夹角（弧度，更大的拐角减速停止）'),
('I5n89', 3, '0.01', 'V[0,100]', 'V[0,100]', 'Max interpolation position error of coordinate system N in mm', '坐标系N最大插补位置误差（mm）');

-- M variables
INSERT INTO mvar VALUES
('Mx00', 2, 'Driver alarm input of the motor', '电机驱动器报警输入'),
('Mx01', 2, 'Positive limit reached', '正限位到达'),
('Mx02', 2, 'Negative limit reached', '负限位到达'),
('Mx03', 2, 'Homing complete', '回零完成'),
('Mx04', 2, 'Home switch input', '原点开关输入'),
('Mx05', 2, 'In position', '电机到位'),
('Mx06', 2, 'Driver ready input', '驱动器就绪输入'),
('Mx07', 2, 'Motor enabled (servo on output)', '电机已使能（伺服使能输出）'),
('Mx08', 2, 'Following error fault', '跟随误差故障'),
('M5000', 3, 'General input IN00 (GPIN bit 0)', '通用输入IN00（GPIN位0）'),
('M5001', 3, 'General input IN01 (GPIN bit 1)', '通用输入IN01（GPIN位1）'),
('M5002', 3, 'General input IN02 (GPIN bit 2)', '通用输入IN02（GPIN位2）'),
('M5003', 3, 'General input IN03 (GPIN bit 3)', '通用输入IN03（GPIN位3）'),
('M5004', 3, 'General input IN04 (GPIN bit 4)', '通用输入IN04（GPIN位4）'),
('M5005', 3, 'General input IN05 (GPIN bit 5)', '通用输入IN05（GPIN位5）'),
('M5006', 3, 'General input IN06 (GPIN bit 6)', '通用输入IN06（GPIN位6）'),
('M5007', 3, 'General input IN07 (GPIN bit 7)', '通用输入IN07（GPIN位7）'),
('M5008', 3, 'General input IN08 (GPIN bit 8)', '通用输入IN08（GPIN位8）'),
('M5009', 3, 'General input IN09 (GPIN bit 9)', '通用输入IN09（GPIN位9）'),
('M5010', 3, 'General input IN10 (GPIN bit 10)', '通用输入IN10（GPIN位10）'),
('M5011', 3, 'General input IN11 (GPIN bit 11)', '通用输入IN11（GPIN位11）'),
('M5012', 3, 'General input IN12 (GPIN bit 12)', '通用输入IN12（GPIN位12）'),
('M5013', 3, 'General input IN13 (GPIN bit 13)', '通用输入IN13（GPIN位13）'),
('M5014', 3, 'General input IN14 (GPIN bit 14)', '通用输入IN14（GPIN位14）'),
('M5015', 3, 'General input IN15 (GPIN bit 15)', '通用输入IN15（GPIN位15）'),
('M6000', 4, 'General output OUT00 (GPOUT bit 0)', '通用输出OUT00（GPOUT位0）'),
('M6001', 4, 'General output OUT01 (GPOUT bit 1)', '通用输出OUT01（GPOUT位1）'),
('M6002', 4, 'General output OUT02 (GPOUT bit 2)', '通用输出OUT02（GPOUT位2）'),
('M6003', 4, 'General output OUT03 (GPOUT bit 3)', '通用输出OUT03（GPOUT位3）'),
('M6004', 4, 'General output OUT04 (GPOUT bit 4)', '通用输出OUT04（GPOUT位4）'),
('M6005', 4, 'General output OUT05 (GPOUT bit 5)', '通用输出OUT05（GPOUT位5）'),
('M6006', 4, 'General output OUT06 (GPOUT bit 6)', '通用输出OUT06（GPOUT位6）'),
('M6007', 4, 'General output OUT07 (GPOUT bit 7)', '通用输出OUT07（GPOUT位7）'),
('M6008', 4, 'General output OUT08 (GPOUT bit 8)', '通用输出OUT08（GPOUT位8）'),
('M6009', 4, 'General output OUT09 (GPOUT bit 9)', '通用输出OUT09（GPOUT位9）'),
('M6010', 4, 'General output OUT10 (GPOUT bit 10)', '通用输出OUT10（GPOUT位10）'),
('M6011', 4, 'General output OUT11 (GPOUT bit 11)', '通用输出OUT11（GPOUT位11）'),
('M6012', 4, 'General output OUT12 (GPOUT bit 12)', '通用输出OUT12（GPOUT位12）'),
('M6013', 4, 'General output OUT13 (GPOUT bit 13)', '通用输出OUT13（GPOUT位13）'),
('M6014', 4, 'General output OUT14 (GPOUT bit 14)', '通用输出OUT14（GPOUT位14）'),
('M6015', 4, 'General output OUT15 (GPOUT bit 15)', '通用输出OUT15（GPOUT位15）'),
('M6016', 4, 'General output OUT16 (GPOUT bit 16)', '通用输出OUT16（GPOUT位16）'),
('M6017', 4, 'General output OUT17 (GPOUT bit 17)', '通用输出OUT17（GPOUT位17）'),
('M6018', 4, 'General output OUT18 (GPOUT bit 18)', '通用输出OUT18（GPOUT位18）'),
('M6019', 4, 'General output OUT19 (GPOUT bit 19)', '通用输出OUT19（GPOUT位19）'),
('M6020', 4, 'General output OUT20 (GPOUT bit 20)', '通用输出OUT20（GPOUT位20）'),
('M6021', 4, 'General output OUT21 (GPOUT bit 21)', '通用输出OUT21（GPOUT位21）'),
('M6022', 4, 'General output OUT22 (GPOUT bit 22)', '通用输出OUT22（GPOUT位22）'),
('M6023', 4, 'General output OUT23 (GPOUT bit 23)', '通用输出OUT23（GPOUT位23）');

INSERT INTO I_English SELECT item, mean_en, range_en, def, type FROM ivar ORDER BY rowid;
INSERT INTO "I" SELECT item, mean_zh, range_zh, def, type FROM ivar ORDER BY rowid;
INSERT INTO M_English SELECT item, mean_en, type FROM mvar ORDER BY rowid;
INSERT INTO "M" SELECT item, mean_zh, type FROM mvar ORDER BY rowid;

COMMIT;
